#pragma once

#include <array>
#include <cmath>

namespace qv {

/// An ellipsoid of revolution. Angles are radians; lengths have the unit of the axis.
struct Ellipsoid {
    /// The semi-major axis.
    double a;
    /// The square of the first eccentricity.
    double e2;

    /// The radius of curvature at right angles to the meridian, N in the textbooks.
    double normalRadius(double latitude) const
    {
        const double sine = std::sin(latitude);
        return a / std::sqrt(1 - e2 * sine * sine);
    }

    /// Earth-centred x, y, z of a point at that height above the surface.
    std::array<double, 3> toCartesian(double latitude, double longitude, double height) const
    {
        const double n = normalRadius(latitude);
        const double fromAxis = (n + height) * std::cos(latitude);
        return {fromAxis * std::cos(longitude), fromAxis * std::sin(longitude),
                (n * (1 - e2) + height) * std::sin(latitude)};
    }
};

} // namespace qv
