#pragma once

#include "core/ProcessingNode.h"
#include "dravik/DravikConnection.h"

namespace qv {

/// Sends the pose of each event to the scanner's command service and passes the event on. Without a connection it
/// holds up the main loop until it has one.
class DravikSink final : public ProcessingNode {
public:
    DravikSink(int number, const StringTable& attributes) : number(number), connection("command", attributes) {}

    void onEventGenerated(Event& event, Node& generator) override;

    const int number;
    DravikConnection connection;
};

} // namespace qv
