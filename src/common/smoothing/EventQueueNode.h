#pragma once

#include "common/smoothing/EventQueueImplementation.h"
#include "core/ProcessingNode.h"

#include <algorithm>

namespace qv {

/// Passes every event on, and keeps the latest ones for the queue queries.
class EventQueueNode : public ProcessingNode, public EventQueueImplementation {
public:
    /// A length below 1 acts as 1.
    explicit EventQueueNode(int length) : length(static_cast<unsigned>(std::max(length, 1))) {}

    void onEventGenerated(Event& event, Node&) override
    {
        if (getSize() == length)
            dropOldest();
        insertAtTime(event);
        updateObservers(event);
    }

    int isEventQueue() override { return 1; }
    Event& getEvent(unsigned index) override { return EventQueueImplementation::getEvent(index); }
    Event& getEventNearTime(double time) override { return EventQueueImplementation::getEventNearTime(time); }
    unsigned getSize() override { return EventQueueImplementation::getSize(); }

private:
    unsigned length;
};

} // namespace qv
