#pragma once

#include "core/Node.h"

#include <utility>

namespace qv {

/// A node that keeps the last event for its module to send in `pullEvent`, and passes its copy on. Main thread only.
class SinkNode : public Node {
public:
    int isEventGenerator() override { return 1; }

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
