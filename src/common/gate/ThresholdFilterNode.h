#pragma once

#include "core/ProcessingNode.h"

#include <array>

namespace qv {

/// Passes a copy of each event that has moved, or turned, by an amount within a range since the last one passed.
class ThresholdFilterNode : public ProcessingNode {
public:
    /// The rotation bounds apply to the angle between the two quaternions, which is half the angle turned.
    ThresholdFilterNode(float positionMin, float positionMax, float rotationMin, float rotationMax)
        : movement{positionMin, positionMax}, turn{rotationMin, rotationMax}
    {}

    void onEventGenerated(Event& event, Node& generator) override;

private:
    struct Range {
        float minimum, maximum;

        bool contains(float value) const { return minimum <= value && value <= maximum; }
    };

    Range movement;
    Range turn;
    // Kept apart from the output, which the nodes above may edit.
    std::array<float, 3> lastPosition{0, 0, 0};
    std::array<float, 4> lastOrientation{0, 0, 0, 1};
    Event output;
};

} // namespace qv
