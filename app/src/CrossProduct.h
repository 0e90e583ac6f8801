#pragma once

#include <array>

namespace qv {

/// a x b, for two vectors of three components.
inline std::array<float, 3> cross(const float* a, const float* b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

} // namespace qv
