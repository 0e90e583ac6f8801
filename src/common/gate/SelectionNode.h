#pragma once

#include "core/ProcessingNode.h"

namespace qv {

/// Passes the events of its port, and those of its other inputs only once the port has been silent for a while.
class SelectionNode : public ProcessingNode {
public:
    static constexpr double defaultTimeout = 100;

    /// The timeout is in milliseconds.
    explicit SelectionNode(double timeout) : timeout(timeout) {}

    void onEventGenerated(Event& event, Node& generator) override
    {
        const bool preferred = generator.isNodePort() == 1;
        if (preferred)
            lastPreferredTime = event.time;
        if (preferred || event.time - lastPreferredTime > timeout)
            updateObservers(event);
    }

private:
    double timeout;
    double lastPreferredTime = 0;
};

} // namespace qv
