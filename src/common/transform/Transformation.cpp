/*
 * Sends events and query answers through the same virtual transformEvent, so a derived class
 * supplies one method for both. Queue and time queries are first checked against the input, and
 * give Event::null or 0 if it does not support them or there is no input.
 */
#include "common/transform/Transformation.h"

namespace qv {

void Transformation::onEventGenerated(Event& event, Node&)
{
    if (Event* transformed = transformEvent(&event))
        updateObservers(*transformed);
}

int Transformation::isEventQueue()
{
    return getChild(0) ? getChild(0)->isEventQueue() : 0;
}

Event& Transformation::getEvent(unsigned index)
{
    // The check also covers a missing child, so getChild(0) is not null when it is used.
    return isEventQueue() == 1 ? answerFromQueue(getChild(0)->getEvent(index), index) : Event::null;
}

Event& Transformation::getEventNearTime(double time)
{
    return isEventQueue() == 1 ? answerFromQueue(getChild(0)->getEventNearTime(time), 0) : Event::null;
}

unsigned Transformation::getSize()
{
    return isEventQueue() == 1 ? getChild(0)->getSize() : 0;
}

int Transformation::isTimeDependend()
{
    return getChild(0) ? getChild(0)->isTimeDependend() : 0;
}

Event& Transformation::getEventAtTime(double time)
{
    return isTimeDependend() == 1 ? answer(getChild(0)->getEventAtTime(time)) : Event::null;
}

bool Transformation::copyToOutput(const Event& event, unsigned needed)
{
    if (!canRead(event, needed))
        return false;
    output.time = event.time;
    output.copyStandard(event);
    output.copyAllButStdAttr(event);
    return true;
}

Event& Transformation::answer(Event& found)
{
    Event* transformed = transformEvent(&found);
    return transformed ? *transformed : Event::null;
}

// In a queue of 3, null at index 1 means a refusal and is passed on, while null at index 5 lies
// past the end and goes to transformEvent like other events. Queries by time pass index 0, so
// there null counts as a refusal unless the queue is empty.
Event& Transformation::answerFromQueue(Event& found, unsigned index)
{
    // An event that a transformation further down has refused must not come back as a pose at the origin.
    const bool refused = &found == &Event::null && index < getChild(0)->getSize();
    return refused ? Event::null : answer(found);
}

} // namespace qv
