#include "input/gps/GPResult.h"

#include "core/MathUtils.h"

#include <array>
#include <cmath>

namespace qv {
namespace {

/// From radians and a height above the ellipsoid with semi-major axis a and squared eccentricity e2.
std::array<double, 3> geodeticToEcef(double latitude, double longitude, double height, double a, double e2)
{
    const double sine = std::sin(latitude);
    const double normal = a / std::sqrt(1 - e2 * sine * sine);
    const double fromAxis = (normal + height) * std::cos(latitude);
    return {fromAxis * std::cos(longitude), fromAxis * std::sin(longitude), (normal * (1 - e2) + height) * sine};
}

} // namespace

void GPGGA::computeECEF(const GeoidModel& geoid)
{
    const auto [x, y, z] = geodeticToEcef(latitude * MathUtils::GradToRad, longitude * MathUtils::GradToRad, altitude,
                                          geoid.semiMajorAxis(), geoid.eccentricitySquared());
    ecefX = static_cast<float>(x);
    ecefY = static_cast<float>(y);
    ecefZ = static_cast<float>(z);
}

} // namespace qv
