#pragma once

#include "core/io/Bytes.h"

#include <iosfwd>
#include <memory>
#include <string>

namespace qv {

/// A pixel buffer, carried in events as an attribute of the type "DravikImage". Copies share the buffer, which is
/// released with the last of them.
class Image {
public:
    /// Row after row, in host byte order; null for an image without pixels.
    std::uint8_t* data = nullptr;
    int width = 256;
    int height = 256;
    int bytesPerPixel = 2;

    Image() = default;
    /// Copies `size()` bytes from the source.
    Image(int width, int height, int bytesPerPixel, const void* source);

    /// Leaves the buffer as it is.
    void SetSize(int newWidth, int newHeight, int newBytesPerPixel);

    /// The bytes that the three sizes ask for; 0 if one is negative or the product does not fit an int.
    int size() const;

    /// The bytes that are really there: fewer than `size()` without a buffer, or after SetSize has outgrown it.
    Bytes pixels() const;

    static void registerAttributeType();

    /// [width:height:bytesPerPixel:pixels], with pixels of 2 or 4 bytes big-endian and missing ones as zeros.
    friend std::ostream& operator<<(std::ostream& out, const Image& image);
    friend std::istream& operator>>(std::istream& in, Image& image);

private:
    void adopt(std::string bytes);

    std::shared_ptr<std::string> buffer;
};

} // namespace qv
