/*
 * Decides for each event whether this gate may keep or take over the group's activity.
 */
#include "common/groupgate/GroupGateNode.h"

#include "common/groupgate/GroupGateGroup.h"

#include <algorithm>

namespace qv {

void GroupGateNode::onEventGenerated(Event& event, Node& generator)
{
    const bool forced = generator.isNodePort() == 1 && generator.getType() == "Override";
    if (!forced && !group.isActive(*this) && !hasActiveNeighbor())
        return;
    // The gate becomes active first, because the reporter reads the number from the group.
    group.activate(*this);
    group.notifyActiveGate();
    updateObservers(event);
}

bool GroupGateNode::hasActiveNeighbor()
{
    // Names are resolved once, when first needed, so that gates created after this one can be
    // neighbours. A name still unknown then is left out from there on.
    if (!neighbors) {
        neighbors.emplace();
        for (const std::string& gateName : neighborNames)
            if (const GroupGateNode* gate = group.getNode(gateName))
                neighbors->push_back(gate);
    }
    return std::ranges::any_of(*neighbors, [this](const GroupGateNode* gate) { return group.isActive(*gate); });
}

} // namespace qv
