#pragma once

#include <string_view>

namespace qv {

// The parameters of a transformation as a configuration spells them. Text after the needed numbers is ignored, and a
// failure leaves the result as it was.

bool parseFloatTriple(std::string_view text, float triple[3]);

/// The type is "quaternion" (x y z w), "matrix" (3 x 3, row by row), "euler" (roll, pitch, yaw) or "axisangle"
/// (x y z angle); angles are radians.
bool parseRotationSpec(std::string_view text, std::string_view type, float quaternion[4]);

} // namespace qv
