/*
 * Applies the offset and rotation on the event's side of the pose, so the offset follows the
 * event's orientation.
 */
#include "common/transform/VirtualTransformation.h"

#include "core/MathUtils.h"

namespace qv {

Event* VirtualTransformation::transformEvent(Event* event)
{
    if (!copyToOutput(*event, usePosition ? Event::Pose : Event::Orientation))
        return nullptr;

    float* orientation = output.getOrientation().data();
    // Must precede the multiplication below, which overwrites the orientation that the offset is
    // turned by.
    if (usePosition) {
        float offset[3];
        MathUtils::rotateVector(orientation, translation.data(), offset);
        for (int i = 0; i < 3; ++i)
            output.getPosition()[i] += offset[i];
    }
    if (useOrientation)
        MathUtils::multiplyQuaternion(orientation, rotation.data(), orientation);
    return &output;
}

} // namespace qv
