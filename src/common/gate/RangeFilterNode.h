#pragma once

#include "core/ProcessingNode.h"

namespace qv {

/// Passes the events whose distance from the origin lies in a range, bounds included.
class RangeFilterNode : public ProcessingNode {
public:
    RangeFilterNode(float minimum, float maximum) : minimumSquared(minimum * minimum), maximumSquared(maximum * maximum)
    {}

    void onEventGenerated(Event& event, Node&) override
    {
        if (!canRead(event, Event::Position))
            return;
        const std::vector<float>& p = event.getPosition();
        const float squared = p[0] * p[0] + p[1] * p[1] + p[2] * p[2];
        if (minimumSquared <= squared && squared <= maximumSquared)
            updateObservers(event);
    }

private:
    float minimumSquared;
    float maximumSquared;
};

} // namespace qv
