#pragma once

#include "input/LineGatherer.h"

#include <array>
#include <cstdint>

namespace qv {

/// Reads an orientation sensor's lines of three comma-separated numbers. A line ends in CR, LF or CR LF.
class OrientationDecoder {
public:
    /// Compass heading, x tilt and y tilt, in the sensor's units.
    using Angles = std::array<float, 3>;

    /// The angles, if this byte completes a line. From the first number that does not parse on, they are the earlier
    /// ones.
    std::optional<Angles> feed(std::uint8_t byte);

private:
    static constexpr std::string_view lineEnds[] = {"\r", "\n"};

    LineGatherer lines{lineEnds};
    std::uint8_t previousByte = 0;
    Angles angles{};
};

} // namespace qv
