#pragma once

#include "core/ProcessingNode.h"

#include <utility>

namespace qv {

/// A node that keeps the last event for its module to send in `pullEvent`, and passes its copy on. Main thread only.
class SinkNode : public ProcessingNode {
public:
    void onEventGenerated(Event& incoming, Node&) override
    {
        event = incoming;
        changed = true;
        updateObservers(event);
    }

    /// Whether an event has come since the last call.
    bool takeChanged() { return std::exchange(changed, false); }
    bool hasChanged() const { return changed; }

    Event event;

private:
    bool changed = false;
};

} // namespace qv
