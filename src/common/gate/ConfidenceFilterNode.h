#pragma once

#include "core/ProcessingNode.h"

#include <algorithm>

namespace qv {

/// Passes the events whose confidence is at least (High) or at most (Low) a threshold.
class ConfidenceFilterNode : public ProcessingNode {
public:
    enum types { High, Low };

    static constexpr float defaultThreshold = 0.5f;

    /// The threshold is clamped to [0, 1].
    explicit ConfidenceFilterNode(float threshold = defaultThreshold, types type = High)
        : threshold(std::clamp(threshold, 0.0f, 1.0f)), wanted(type)
    {}

    void onEventGenerated(Event& event, Node&) override
    {
        if (!canRead(event, Event::Confidence))
            return;
        if (wanted == High ? event.getConfidence() >= threshold : event.getConfidence() <= threshold)
            updateObservers(event);
    }

private:
    float threshold;
    types wanted;
};

} // namespace qv
