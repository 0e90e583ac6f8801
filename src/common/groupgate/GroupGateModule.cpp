/*
 * Builds gate nodes from their attributes and keeps the groups they share. A group comes into
 * being with its first gate, so an "ActiveGate" has to be created after at least one gate of its
 * group. Gates hold a reference to their group, which stays valid because a std::map does not move
 * its entries when it grows.
 */
#include "common/groupgate/GroupGateModule.h"

#include "common/groupgate/Override.h"
#include "core/TextScanner.h"
#include "tool/qv_ace_log.h"

namespace qv {

Node* GroupGateModule::createNode(const std::string& name, StringTable& attributes)
{
    if (name == "GroupGate")
        return createGate(attributes);
    if (name == "ActiveGate")
        return createReporter(attributes.get("group"));
    return name == "Override" ? new Override : nullptr;
}

void GroupGateModule::activateGroupGate(const std::string& groupName, const std::string& gateName)
{
    const auto found = groups.find(groupName);
    if (found == groups.end())
        return;
    GroupGateGroup& group = found->second;
    if (const GroupGateNode* gate = group.getNode(gateName))
        group.activate(*gate);
}

std::string GroupGateModule::getGroupGateName(int number) const
{
    return number >= 0 && number < std::ssize(gateNames) ? gateNames[number] : std::string();
}

Node* GroupGateModule::createGate(const StringTable& attributes)
{
    const std::string& gateName = attributes.get("DEF");
    // The size before the push is the new gate's index in gateNames: the third gate gets number 2.
    GroupGateNode* gate = groups[attributes.get("group")].addNode(gateName, static_cast<int>(gateNames.size()));
    gateNames.push_back(gateName);

    TextScanner neighbors(attributes.get("neighbors"));
    for (std::string_view word = neighbors.readWord(); !word.empty(); word = neighbors.readWord())
        gate->addNeighbor(word);
    return gate;
}

Node* GroupGateModule::createReporter(const std::string& groupName)
{
    // A lookup with find, unlike the brackets in createGate, does not create a group for an
    // unknown name.
    const auto found = groups.find(groupName);
    if (found == groups.end())
        return nullptr;
    logError("qv:*** ActiveGroup: %s\n", groupName.c_str());
    auto* reporter = new ActiveGateNode;
    found->second.setReporter(*reporter);
    return reporter;
}

} // namespace qv
