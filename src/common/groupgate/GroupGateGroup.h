#pragma once

#include "common/groupgate/ActiveGateNode.h"
#include "common/groupgate/GroupGateNode.h"

#include <map>
#include <string>

namespace qv {

/// Gates of which at most one is active; at first none is. The nodes belong to the graph.
class GroupGateGroup {
public:
    /// A new gate. Of several with one name, only the first is found by that name.
    GroupGateNode* addNode(const std::string& gateName, int number);
    /// Null for an unknown name.
    GroupGateNode* getNode(const std::string& gateName) const;

    bool isActive(const GroupGateNode& gate) const { return &gate == active; }
    /// Takes the activity from whichever gate has it.
    void activate(const GroupGateNode& gate) { active = &gate; }
    void deactivateAll() { active = nullptr; }

    /// Replaces an earlier reporter.
    void setReporter(ActiveGateNode& node) { reporter = &node; }
    /// Lets the reporter emit the active gate's number, if there are both.
    void notifyActiveGate();

private:
    std::map<std::string, GroupGateNode*> gates;
    const GroupGateNode* active = nullptr;
    ActiveGateNode* reporter = nullptr;
};

} // namespace qv
