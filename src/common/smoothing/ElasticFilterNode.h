#pragma once

#include "core/ProcessingNode.h"

#include <array>

namespace qv {

/// Follows the pose of the latest event as if on a damped spring. It emits on `push`, not when an event arrives.
class ElasticFilterNode : public ProcessingNode {
public:
    /// The frequency and the offset have no effect.
    explicit ElasticFilterNode(float force = 0.02f, float damp = 0.5f, int /*frequency*/ = 1, int /*offset*/ = 0)
        : force(force), damp(damp)
    {}

    void onEventGenerated(Event& event, Node& generator) override;

    /// Moves one step and emits, from the first event on.
    void push();

private:
    struct Pose {
        std::array<float, 3> position;
        std::array<float, 4> orientation;

        bool isFinite() const;
    };

    float force;
    float damp;
    bool started = false;
    // Kept apart from the output, which the nodes above may edit.
    Pose current{};
    Pose target{};
    std::array<float, 3> velocity{};
    Event output;
};

} // namespace qv
