#pragma once

#include "core/ProcessingNode.h"

namespace qv {

/// Keeps the last event for the console's display, if it is active, and passes every event on.
class ConsoleSink final : public ProcessingNode {
public:
    ConsoleSink(std::string comment, bool active) : comment(std::move(comment)), active(active) {}

    void onEventGenerated(Event& incoming, Node&) override
    {
        if (active) {
            event = incoming;
            changed = true;
        }
        updateObservers(incoming);
    }

    const std::string comment;
    const bool active;
    Event event;
    bool changed = false;
};

} // namespace qv
