#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace qv {

/// Finds a flock's position and quaternion records in a byte stream that may begin mid-record or lose bytes.
class FOBDecoder {
public:
    struct Reading {
        int bird;
        /// In metres.
        std::array<float, 3> position;
        std::array<float, 4> orientation;
    };

    /// The scale is the range of a position in inches. A stream is that of one bird, or else that of a group, in which
    /// each record ends in its bird's number.
    FOBDecoder(float scale, std::optional<int> onlyBird);

    /// The reading that this byte completes, if any.
    std::optional<Reading> feed(std::uint8_t byte);

private:
    static constexpr std::size_t dataSize = 14;

    Reading decode() const;
    float word(std::size_t index) const;

    float scaleFactor;
    std::optional<int> onlyBird;
    std::array<std::uint8_t, dataSize + 1> record{};
    std::size_t held = 0;
};

} // namespace qv
