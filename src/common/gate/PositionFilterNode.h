/*
 * Compares each event's position with two fixed corners and forwards the same event object, not a
 * copy.
 */
#pragma once

#include "core/ProcessingNode.h"

#include <array>

namespace qv {

/// Passes the events whose position lies strictly inside an axis-aligned box.
class PositionFilterNode : public ProcessingNode {
public:
    PositionFilterNode(const float minimum[3], const float maximum[3])
        : minimum{minimum[0], minimum[1], minimum[2]}, maximum{maximum[0], maximum[1], maximum[2]}
    {}

    void onEventGenerated(Event& event, Node&) override
    {
        if (!canRead(event, Event::Position))
            return;
        const std::vector<float>& p = event.getPosition();
        // With bounds 0 and 1, a coordinate of exactly 1 is outside. NaN fails both comparisons,
        // so such an event is dropped too.
        const auto inside = [&](int axis) { return minimum[axis] < p[axis] && p[axis] < maximum[axis]; };
        if (inside(0) && inside(1) && inside(2))
            updateObservers(event);
    }

private:
    std::array<float, 3> minimum;
    std::array<float, 3> maximum;
};

} // namespace qv
