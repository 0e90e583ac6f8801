#pragma once

#include <cstdint>
#include <string>

namespace qv {

/// One port handle's entry in a tracking reply. The numbers are those of a valid transform, otherwise 0.
struct TransformData {
    std::string handle;
    bool transformValid = false;
    bool disabled = false;
    bool missing = false;
    float rotation[4] = {}; ///< q0, qx, qy, qz: the scalar part comes first
    float translation[3] = {};
    float error = 0;
    // Each of these bits of the port status makes the transform doubtful.
    bool portStatusBit6 = false;
    bool portStatusBit7 = false;
    bool portStatusBit9 = false;
    std::uint32_t frameNumber = 0;
};

} // namespace qv
