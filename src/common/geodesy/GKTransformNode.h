#pragma once

#include "common/geodesy/GeodeticTransformation.h"

namespace qv {

/// Converts between latitude, longitude and the northing, easting of a Gauss-Krueger strip, in metres. The third
/// component passes through.
class GKTransformNode : public GeodeticTransformation {
public:
    enum Mode { ToGrid, FromGrid };

    /// The central meridian is in degrees east of Ferro, and alpha is the arc length of a degree of latitude. The
    /// other coefficients are those of the meridian arc series in metres (ToGrid), or of the footpoint latitude
    /// series in degrees (FromGrid).
    GKTransformNode(double a, double b, double meridian, double alpha, double beta, double gamma, double delta,
                    Mode mode);

private:
    Coordinates convert(const Coordinates& position) const override;
    Coordinates toGrid(const Coordinates& geographic) const;
    Coordinates fromGrid(const Coordinates& grid) const;
    double etaSquared(double latitude) const;

    /// Radians east of Greenwich.
    double centralMeridian;
    double alpha, beta, gamma, delta;
    Mode mode;
};

} // namespace qv
