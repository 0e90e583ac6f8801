#pragma once

namespace qv {

/// The library only hands this on.
enum PIXEL_FORMAT { FORMAT_RGB, FORMAT_BGR, FORMAT_RGBA, FORMAT_BGRA, FORMAT_LUMINANCE };

/// A host program's receiver of the frames given to Context::newVideoFrame.
class VideoUser {
public:
    virtual ~VideoUser() = default;
    virtual void newVideoFrame(const unsigned char* image, int width, int height, PIXEL_FORMAT format) = 0;
};

} // namespace qv
