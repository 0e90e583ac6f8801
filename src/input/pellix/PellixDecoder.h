#pragma once

#include "core/io/Bytes.h"
#include "input/LineGatherer.h"

#include <vector>

namespace qv {

/// A pointer's place, with its screen's offsets added.
struct PellixPoint {
    std::int64_t x = 0;
    std::int64_t y = 0;
    bool pressed = false;

    bool operator==(const PellixPoint&) const = default;
};

/// Reads the points of one screen from lines such as "2,Y,120,455,N,300,80".
class PellixDecoder {
public:
    PellixDecoder(int xOffset, int yOffset) : xOffset(xOffset), yOffset(yOffset) {}

    /// True if the bytes complete a line. Its points, up to the first malformed one, are then appended, and the bytes
    /// after it are dropped.
    bool feed(Bytes bytes, std::vector<PellixPoint>& points);

    /// Forgets a line that has begun.
    void reset() { lines = LineGatherer(lineEnds); }

private:
    static constexpr std::string_view lineEnds[] = {"\n\r", "\r\n"};

    void parse(std::string_view line, std::vector<PellixPoint>& points) const;

    std::int64_t xOffset;
    std::int64_t yOffset;
    LineGatherer lines{lineEnds};
};

} // namespace qv
