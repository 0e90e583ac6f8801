/*
 * Inverts a rigid pose: rotation R and position t become the inverse of R and minus t turned by
 * that inverse.
 */
#include "common/transform/InvertTransformation.h"

#include "core/MathUtils.h"

namespace qv {

Event* InvertTransformation::transformEvent(Event* event)
{
    if (!copyToOutput(*event, Event::Pose))
        return nullptr;

    std::vector<float>& position = output.getPosition();
    std::vector<float>& orientation = output.getOrientation();
    // Must come first, since the position is turned by the inverse.
    MathUtils::invertQuaternion(orientation, orientation);
    for (float& component : MathUtils::rotateVector(orientation, position, position))
        component = -component;
    return &output;
}

} // namespace qv
