/*
 * Measures each pose against the last one let through, not the last one received, so slow drift
 * adds up over dropped events until it reaches a range.
 */
#include "common/gate/ThresholdFilterNode.h"

#include "core/MathUtils.h"

#include <algorithm>
#include <cmath>

namespace qv {

void ThresholdFilterNode::onEventGenerated(Event& event, Node&)
{
    if (!canRead(event, Event::Pose))
        return;
    const float* position = event.getPosition().data();
    const float* orientation = event.getOrientation().data();

    float step[3];
    for (int i = 0; i < 3; ++i)
        step[i] = position[i] - lastPosition[i];
    const auto distance = static_cast<float>(std::sqrt(MathUtils::dot(step, step, 3)));
    const auto angle = static_cast<float>(MathUtils::angle(orientation, lastOrientation.data(), 4));
    // Either range is enough. With a movement range of 1 to 5, steps of 0.5 and 7 both need a
    // fitting turn.
    if (!movement.contains(distance) && !turn.contains(angle))
        return;

    std::copy_n(position, 3, lastPosition.begin());
    std::copy_n(orientation, 4, lastOrientation.begin());
    output = event;
    updateObservers(output);
}

} // namespace qv
