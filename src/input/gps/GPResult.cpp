/*
 * Converts a fix to earth-centred coordinates on the geoid model's ellipsoid, narrowed to float,
 * which has steps of 0.5 m around 6,000,000 m.
 */
#include "input/gps/GPResult.h"

#include "core/Ellipsoid.h"
#include "core/MathUtils.h"

namespace qv {

void GPGGA::computeECEF(const GeoidModel& geoid)
{
    const Ellipsoid earth{geoid.semiMajorAxis(), geoid.eccentricitySquared()};
    const auto [x, y, z] =
        earth.toCartesian(latitude * MathUtils::GradToRad, longitude * MathUtils::GradToRad, altitude);
    ecefX = static_cast<float>(x);
    ecefY = static_cast<float>(y);
    ecefZ = static_cast<float>(z);
}

} // namespace qv
