#pragma once

#include "common/transform/Transformation.h"

namespace qv {

/// Base of the nodes that convert positions between coordinate systems on an ellipsoid of revolution. Angles are
/// radians; lengths have the unit of the axes.
class GeodeticTransformation : public Transformation {
protected:
    struct Coordinates {
        double first, second, third;
    };

    /// The semi-major and semi-minor axis. Unless both are positive, that is logged and positions pass unchanged.
    GeodeticTransformation(double a, double b);

    Event* transformEvent(Event* event) override;
    virtual Coordinates convert(const Coordinates& position) const = 0;

    /// The radius of curvature at right angles to the meridian, N in the textbooks.
    double normalRadius(double latitude) const;

    const double a;
    const double b;
    /// The square of the first eccentricity.
    const double e2;

private:
    bool hasAxes() const { return a > 0 && b > 0; }
};

} // namespace qv
