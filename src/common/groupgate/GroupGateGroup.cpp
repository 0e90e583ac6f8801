/*
 * Keeps a group's gates by name and hands the active gate's number to the reporter.
 */
#include "common/groupgate/GroupGateGroup.h"

namespace qv {

GroupGateNode* GroupGateGroup::addNode(const std::string& gateName, int number)
{
    auto* gate = new GroupGateNode(*this, number);
    // An entry that exists is left alone by emplace, so the first gate keeps the name.
    gates.emplace(gateName, gate);
    return gate;
}

GroupGateNode* GroupGateGroup::getNode(const std::string& gateName) const
{
    const auto found = gates.find(gateName);
    return found == gates.end() ? nullptr : found->second;
}

void GroupGateGroup::notifyActiveGate()
{
    if (reporter && active)
        reporter->pushEvent(static_cast<unsigned short>(active->getNumber()));
}

} // namespace qv
