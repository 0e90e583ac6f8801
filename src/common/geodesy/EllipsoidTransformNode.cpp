#include "common/geodesy/EllipsoidTransformNode.h"

#include "core/MathUtils.h"

#include <cmath>

namespace qv {

auto EllipsoidTransformNode::convert(const Coordinates& position) const -> Coordinates
{
    return mode == ToEllipsoid ? toEllipsoid(position) : ellipsoid.toCartesian(position[0], position[1], position[2]);
}

/// A closed form that is exact on the ellipsoid's surface and an approximation near it.
auto EllipsoidTransformNode::toEllipsoid(const Coordinates& cartesian) const -> Coordinates
{
    const auto [x, y, z] = cartesian;
    const double fromAxis = std::hypot(x, y);
    if (fromAxis == 0)
        return z == 0 ? Coordinates{0, 0, 0} : Coordinates{std::copysign(MathUtils::Pi / 2, z), 0, std::abs(z) - b};

    const double stretchedZ = z / (1 - ellipsoid.e2);
    const double latitude = std::atan2(stretchedZ, fromAxis);
    // The hypotenuse is fromAxis / cos(latitude), in a form that keeps its digits near the poles.
    return {latitude, std::atan2(y, x), std::hypot(fromAxis, stretchedZ) - ellipsoid.normalRadius(latitude)};
}

} // namespace qv
