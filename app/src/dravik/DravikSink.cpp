/*
 * Sends the pose of each readable event to the scanner, then passes the event on to the observers,
 * whether or not the sending worked.
 */
#include "dravik/DravikSink.h"

#include "dravik/DravikRecords.h"
#include "tool/Format.h"

namespace qv {
namespace {

void reportAttempt(std::optional<int> descriptor)
{
    if (descriptor)
        print("DravikModule: Reconnected successfully! (fd %d)\r\n", *descriptor);
    else
        print("DravikModule: Reconnect failed! (sleeping for 5 sec)\r\n");
}

} // namespace

void DravikSink::onEventGenerated(Event& event, Node&)
{
    if (!canRead(event, Event::Pose))
        return;
    const DravikCommand command = encodeDravikCommand(event.getPosition().data(), event.getOrientation().data());
    // Without a stop signal this blocks until a connection stands. A record whose sending fails is
    // not repeated; the next event connects again.
    connection.connect(StopSignal::none(), reportAttempt);
    connection.send(command);
    updateObservers(event);
}

} // namespace qv
