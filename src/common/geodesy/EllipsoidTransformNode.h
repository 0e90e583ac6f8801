#pragma once

#include "common/geodesy/GeodeticTransformation.h"

namespace qv {

/// Converts between latitude, longitude, height and earth-centred x, y, z.
class EllipsoidTransformNode : public GeodeticTransformation {
public:
    enum Mode { ToEllipsoid, ToCartesian };

    EllipsoidTransformNode(double a, double b, Mode mode) : GeodeticTransformation(a, b), mode(mode) {}

private:
    Coordinates convert(const Coordinates& position) const override;
    Coordinates toEllipsoid(const Coordinates& cartesian) const;

    Mode mode;
};

} // namespace qv
