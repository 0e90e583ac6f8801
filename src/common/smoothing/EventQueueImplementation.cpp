/*
 * Keeps the history in a ring of pointers, with the oldest event at the slot where the ring starts
 * and free slots after the newest. Inserting reorders pointers, and dropping only moves the start,
 * which frees a slot for reuse.
 */
#include "common/smoothing/EventQueueImplementation.h"

#include <algorithm>

namespace qv {

Event& EventQueueImplementation::getEvent(unsigned index)
{
    return index < count ? *slot(index) : Event::null;
}

Event& EventQueueImplementation::getEventNearTime(double time)
{
    if (count == 0)
        return Event::null;
    const unsigned index = firstNotBefore(time);
    if (index == 0 || index == count)
        return *slot(std::min(index, count - 1));

    Event& earlier = *slot(index - 1);
    Event& later = *slot(index);
    // Between events at 10 and 20, a time of 14 finds the first and 15 the second.
    return time - earlier.time < later.time - time ? earlier : later;
}

void EventQueueImplementation::insertAtTime(const Event& event)
{
    const unsigned index = firstNotBefore(event.time);
    if (index < count && slot(index)->time == event.time) {
        *slot(index) = event;
        return;
    }

    if (count == ring.size()) {
        // Growth needs the oldest event at the front. With three slots starting at 1 the order is
        // 1, 2, 0, and an appended slot 3 would land between 2 and 0.
        std::rotate(ring.begin(), ring.begin() + static_cast<std::ptrdiff_t>(oldest), ring.end());
        oldest = 0;
        ring.push_back(std::make_unique<Event>());
    }
    *slot(count) = event;
    // The new event sinks from the free slot to its place by pointer swaps.
    for (unsigned i = count; i > index; --i)
        std::swap(slot(i), slot(i - 1));
    ++count;
}

void EventQueueImplementation::dropOldest()
{
    if (count == 0)
        return;
    oldest = (oldest + 1) % ring.size();
    --count;
}

/// Searches from the newest end, where nearly every event belongs.
unsigned EventQueueImplementation::firstNotBefore(double time)
{
    unsigned index = count;
    while (index > 0 && slot(index - 1)->time >= time)
        --index;
    return index;
}

} // namespace qv
