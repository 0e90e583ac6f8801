#pragma once

#include "core/EventCheck.h"
#include "core/Node.h"

namespace qv {

/// A node that emits events in answer to those of its inputs.
class ProcessingNode : public Node {
public:
    int isEventGenerator() override { return 1; }

protected:
    /// Whether the needed attributes (a set of Event::Standard) can be read. The first refusal is logged.
    bool canRead(const Event& event, unsigned needed) { return check.accepts(event, needed, getType()); }

private:
    EventCheck check;
};

} // namespace qv
