#pragma once

#include "core/Node.h"

namespace qv {

class CommonNodeFactory;

/// A named input slot. Its parent receives the events with the port as their sender, and so knows how they came.
class NodePort : public Node {
public:
    int isNodePort() override { return 1; }
    void onEventGenerated(Event& event, Node&) override { updateObservers(event); }

protected:
    friend class CommonNodeFactory;
    NodePort() = default;
};

} // namespace qv
