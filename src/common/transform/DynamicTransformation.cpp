/*
 * Treats events from a port as the base and others as input. A base event replaces the inherited
 * translation, rotation and confidence factor, which the inherited transformation then applies to
 * inputs.
 */
#include "common/transform/DynamicTransformation.h"

#include <algorithm>

namespace qv {

DynamicTransformation::DynamicTransformation(int baseEvent, bool usePosition, bool useOrientation)
    : emitsOnBase(baseEvent == 1)
{
    this->usePosition = usePosition;
    this->useOrientation = useOrientation;
}

void DynamicTransformation::onEventGenerated(Event& event, Node& generator)
{
    if (generator.isNodePort() == 1) {
        if (takeBase(event) && emitsOnBase)
            Transformation::onEventGenerated(lastInput, generator);
    } else if (canRead(event, neededAttributes())) {
        // Kept untransformed, so that each later base pose applies to the original input and does
        // not pile up on earlier results.
        lastInput = event;
        Transformation::onEventGenerated(event, generator);
    }
}

bool DynamicTransformation::takeBase(const Event& base)
{
    // Orientation is needed even if useOrientation is false, because the rotation also turns
    // positions.
    if (!canRead(base, neededAttributes() | Event::Orientation))
        return false;
    if (usePosition)
        std::copy_n(base.getPosition().begin(), translation.size(), translation.begin());
    std::copy_n(base.getOrientation().begin(), rotation.size(), rotation.begin());
    confidenceFactor = base.getConfidence();
    return true;
}

} // namespace qv
