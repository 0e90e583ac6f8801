#pragma once

#include "core/ProcessingNode.h"

#include <vector>

namespace qv {

/// Emits the weighted sum of the history of its input, a queue. Events pass unchanged unless the queue holds one
/// readable event for each weight.
class FilterNode : public ProcessingNode {
public:
    enum Type { PositionAndOrientation, PositionOnly, OrientationOnly };

    /// The first weight is that of the oldest event. Sums are not divided by the total of the weights.
    FilterNode(std::vector<float> weights, Type type);

    void onEventGenerated(Event& event, Node& generator) override;

private:
    bool sumIntoOutput(Node& queue);

    std::vector<float> weights;
    /// The standard attributes that are summed.
    unsigned filtered;
    Event incoming;
    Event output;
};

} // namespace qv
