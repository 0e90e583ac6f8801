/*
 * Passes queries on to the referenced node, each through a Query on the stack that yields the
 * target or null; null gives 0 or Event::null. The constructor enters the reference in the
 * target's list and the destructor takes it out, while the target's own destructor clears
 * referenced, so either can go first.
 */
#include "core/RefNode.h"

#include <utility>

namespace qv {

/// One query on its way to the referenced node. A query that comes back to the same reference would never end, so it
/// finds no target.
class RefNode::Query {
public:
    // The old value of querying tells whether this reference is already being asked further up the
    // call stack.
    explicit Query(RefNode& reference) : reference(reference), circular(std::exchange(reference.querying, true))
    {
        if (circular)
            reference.reportEndlessLoop();
    }
    Query(const Query&) = delete;
    // Puts the old value back, so a circular inner query leaves the mark for the outer one to
    // clear.
    ~Query() { reference.querying = circular; }

    Node* target() const { return circular ? nullptr : reference.referenced; }

private:
    RefNode& reference;
    bool circular;
};

// The node must not be null.
RefNode::RefNode(Node* referenced) : referenced(referenced)
{
    referenced->addReference(this);
}

RefNode::~RefNode()
{
    if (referenced)
        referenced->removeReference(this);
}

int RefNode::isEventGenerator()
{
    const Query query(*this);
    return isGenerator(query.target());
}

int RefNode::isEventQueue()
{
    const Query query(*this);
    return query.target() ? query.target()->isEventQueue() : 0;
}

Event& RefNode::getEvent(unsigned index)
{
    const Query query(*this);
    return query.target() ? query.target()->getEvent(index) : Event::null;
}

Event& RefNode::getEventNearTime(double time)
{
    const Query query(*this);
    return query.target() ? query.target()->getEventNearTime(time) : Event::null;
}

unsigned RefNode::getSize()
{
    const Query query(*this);
    return query.target() ? query.target()->getSize() : 0;
}

int RefNode::isTimeDependend()
{
    const Query query(*this);
    return query.target() ? query.target()->isTimeDependend() : 0;
}

Event& RefNode::getEventAtTime(double time)
{
    const Query query(*this);
    return query.target() ? query.target()->getEventAtTime(time) : Event::null;
}

} // namespace qv
