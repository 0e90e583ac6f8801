/*
 * Copies each event to the output and lets the subclass convert the position in double precision
 * before it is narrowed to float again.
 */
#include "common/geodesy/GeodeticTransformation.h"

#include "tool/qv_ace_log.h"

namespace qv {

GeodeticTransformation::GeodeticTransformation(double a, double b) : ellipsoid{a, a > 0 ? 1 - b * b / (a * a) : 0}, b(b)
{
    if (!hasAxes())
        logError("qv:The axes a and b of an ellipsoid must be positive, positions pass unchanged\n");
}

Event* GeodeticTransformation::transformEvent(Event* event)
{
    // Without valid axes no attribute is demanded, so the copy does not depend on a readable
    // position.
    if (!copyToOutput(*event, hasAxes() ? unsigned{Event::Position} : 0))
        return nullptr;
    if (hasAxes()) {
        std::vector<float>& position = output.getPosition();
        const auto [first, second, third] = convert({position[0], position[1], position[2]});
        position = {static_cast<float>(first), static_cast<float>(second), static_cast<float>(third)};
    }
    return &output;
}

} // namespace qv
