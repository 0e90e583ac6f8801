#pragma once

#include "common/transform/Transformation.h"
#include "core/Ellipsoid.h"

namespace qv {

/// Base of the nodes that convert positions between coordinate systems on an ellipsoid of revolution. Angles are
/// radians; lengths have the unit of the axes.
class GeodeticTransformation : public Transformation {
protected:
    using Coordinates = std::array<double, 3>;

    /// The semi-major and semi-minor axis. Unless both are positive, that is logged and positions pass unchanged.
    GeodeticTransformation(double a, double b);

    Event* transformEvent(Event* event) override;
    virtual Coordinates convert(const Coordinates& position) const = 0;

    const Ellipsoid ellipsoid;
    /// The semi-minor axis.
    const double b;

private:
    bool hasAxes() const { return ellipsoid.a > 0 && b > 0; }
};

} // namespace qv
