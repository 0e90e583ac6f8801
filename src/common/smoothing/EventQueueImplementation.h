#pragma once

#include "core/Event.h"

#include <memory>
#include <vector>

namespace qv {

/// A history of events in the order of their time stamps, no two of which are equal. The lookups answer Event::null
/// where there is no event; what they answer is good until the history changes.
class EventQueueImplementation {
public:
    virtual ~EventQueueImplementation() = default;

    /// Index 0 is the oldest.
    virtual Event& getEvent(unsigned index);
    /// A tie goes to the later event.
    virtual Event& getEventNearTime(double time);
    virtual unsigned getSize() { return count; }

protected:
    /// Stores a copy, which replaces an event of the same time.
    void insertAtTime(const Event& event);
    void dropOldest();

private:
    std::unique_ptr<Event>& slot(unsigned index) { return ring[(oldest + index) % ring.size()]; }
    unsigned firstNotBefore(double time);

    /// Events are overwritten but never moved or freed: a full queue allocates nothing, and an event that came from
    /// this queue can be inserted again.
    std::vector<std::unique_ptr<Event>> ring;
    std::size_t oldest = 0;
    unsigned count = 0;
};

} // namespace qv
