#pragma once

#include "core/ProcessingNode.h"

namespace qv {

/// Follows the input with the highest or lowest confidence: an event passes if it is as good as the last one passed,
/// or if that one is more than the timeout older.
class ConfidenceSelectNode : public ProcessingNode {
public:
    enum types { High, Low };

    static constexpr double defaultTimeout = 100;

    /// The timeout is in milliseconds.
    explicit ConfidenceSelectNode(double timeout = defaultTimeout, types type = High) : timeout(timeout), wanted(type)
    {}

    void onEventGenerated(Event& event, Node&) override
    {
        if (!canRead(event, Event::Confidence))
            return;
        const float confidence = event.getConfidence();
        const bool asGood = wanted == High ? confidence >= lastConfidence : confidence <= lastConfidence;
        if (asGood || event.time - lastTime > timeout) {
            lastConfidence = confidence;
            lastTime = event.time;
            updateObservers(event);
        }
    }

private:
    double timeout;
    types wanted;
    double lastTime = 0;
    float lastConfidence = 0;
};

} // namespace qv
