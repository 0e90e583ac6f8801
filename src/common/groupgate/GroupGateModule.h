#pragma once

#include "common/groupgate/GroupGateGroup.h"
#include "core/Module.h"
#include "core/NodeFactory.h"

#include <map>
#include <string>
#include <vector>

namespace qv {

/// Makes "GroupGate", "ActiveGate" and "Override" nodes, and owns their groups. A host program gets it with
/// `context.getModule("GroupGateConfig")`. Main thread only.
class GroupGateModule : public Module, public NodeFactory {
public:
    Node* createNode(const std::string& name, StringTable& attributes) override;

    /// The group's "ActiveGate" reports the change with the next event that passes. Unknown names are ignored.
    void activateGroupGate(const std::string& groupName, const std::string& gateName);

    /// Gates are numbered from 0 in the order of their creation, over all groups. Empty if no gate has the number.
    std::string getGroupGateName(int number) const;

private:
    Node* createGate(const StringTable& attributes);
    Node* createReporter(const std::string& groupName);

    std::map<std::string, GroupGateGroup> groups;
    std::vector<std::string> gateNames;
};

} // namespace qv
