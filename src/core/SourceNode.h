#pragma once

#include "core/Node.h"

namespace qv {

/// A node without inputs that emits an event of its own when its module tells it to. Main thread only.
class SourceNode : public Node {
public:
    int isEventGenerator() override { return 1; }

    Event event;
};

} // namespace qv
