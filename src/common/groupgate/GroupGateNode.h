#pragma once

#include "core/ProcessingNode.h"

#include <optional>
#include <string>
#include <vector>

namespace qv {

class GroupGateGroup;

/// Passes events while it is the active gate of its group. It becomes that when an event reaches it while one of its
/// neighbours is active, or through an "Override" port.
class GroupGateNode : public ProcessingNode {
public:
    GroupGateNode(GroupGateGroup& group, int number) : group(group), number(number) {}

    int getNumber() const { return number; }

    /// The name of a gate of the same group, which need not exist before the first event.
    void addNeighbor(std::string_view gateName) { neighborNames.emplace_back(gateName); }

    void onEventGenerated(Event& event, Node& generator) override;

private:
    bool hasActiveNeighbor();

    GroupGateGroup& group;
    int number;
    std::vector<std::string> neighborNames;
    std::optional<std::vector<const GroupGateNode*>> neighbors;
};

} // namespace qv
