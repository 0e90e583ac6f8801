/*
 * Constants of one earth model behind the GeoidModel interface, in metres, kilograms, seconds and
 * radians; the Km variants scale them, the gravitational constant by 1000 cubed.
 */
#pragma once

#include "input/gps/GeoidModel.h"

/// The ellipsoid to which GPS positions refer.
class WGS84Geoid : public GeoidModel {
public:
    double semiMajorAxis() const override { return 6378137.0; }
    double semiMajorAxisKm() const override { return semiMajorAxis() / 1000; }
    double flattening() const override { return 1 / 298.257223563; }
    // Written out, not derived: with flattening f the square is f * (2 - f), so these literals
    // must change along with it.
    double eccentricity() const override { return 0.081819190842622; }
    double eccentricitySquared() const override { return 0.00669437999014; }
    double earthRotationRate() const override { return 7.292115e-05; }
    double gravitationalConstant() const override { return 3.986004418e14; }
    double gravitationalConstantKm() const override { return 398600.4418; }
    double speedOfLight() const override { return 299792458.0; }
    double speedOfLightKm() const override { return speedOfLight() / 1000; }
};
