#pragma once

#include "Image.h"

#include <optional>

// The records of the scanner's three services, to and from their bytes.

namespace qv {

/// The poses of the tracked bodies, laid out as on the wire.
struct DravikTracking {
    static constexpr int bodyCount = 2;
    static constexpr std::size_t recordSize = 64;

    struct Pose {
        std::array<float, 3> position;
        std::array<float, 4> orientation;
    };

    /// None for a record of another size.
    static std::optional<DravikTracking> decode(Bytes record);

    bool isValid(int body) const { return status[body] == 0; }

    std::array<std::int32_t, bodyCount> status;
    std::array<Pose, bodyCount> poses;
};

/// An image and where it lies in space.
struct DravikSlice {
    using Point = std::array<float, 3>;

    /// Has room for the headers and 256 x 256 pixels.
    static constexpr std::size_t maxRecordSize = 131205;

    /// None if the record does not hold all its pixels, or has more than 256 x 256.
    static std::optional<DravikSlice> decode(Bytes record);

    /// The quaternion of the matrix whose rows are the directions along a row, up a column, and normal to both.
    /// No rotation if the corners give no such directions.
    std::array<float, 4> orientation() const;

    unsigned wsid;
    unsigned tblpos;
    unsigned patpos;
    Point upperLeft;
    Point upperRight;
    Point lowerLeft;
    Point lowerRight;
    float thickness;
    Image image;
};

using DravikCommand = std::array<std::uint8_t, 76>;

/// The record that gives the scanner a position (three floats) and the axes of an orientation (four).
DravikCommand encodeDravikCommand(const float* position, const float* orientation);

} // namespace qv
