#pragma once

#include "core/Node.h"

namespace qv {

/// A "Ref" element: passes on the events of a node defined elsewhere, and answers every query as that node does.
class RefNode : public Node {
public:
    ~RefNode() override;

    /// Null once the referenced node has been deleted.
    Node* getReferenced() const { return referenced; }

    int isEventGenerator() override;
    void onEventGenerated(Event& event, Node&) override { updateObservers(event); }
    int isEventQueue() override;
    Event& getEvent(unsigned index) override;
    Event& getEventNearTime(double time) override;
    unsigned getSize() override;
    int isTimeDependend() override;
    Event& getEventAtTime(double time) override;

protected:
    explicit RefNode(Node* referenced);

private:
    friend class ConfigurationParser;
    friend class Node;

    class Query;

    Node* referenced;
    bool querying = false;
};

} // namespace qv
