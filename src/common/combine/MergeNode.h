#pragma once

#include "core/ProcessingNode.h"

#include <string>
#include <vector>

namespace qv {

/// Assembles one event from the events of its ports: a "MergeAttribute" gives the attribute that it names, a
/// "MergeDefault" all others, a "MergeTime" the time stamp, and a "MergeTrigger" the moment to emit. The confidence
/// is computed from the last confidence of every port.
class MergeNode : public ProcessingNode {
public:
    enum CONF_CALCULATION { Minimum, Maximum, Product };

    /// Each event multiplies the confidences of the other ports by the aging factor, which is clamped to [0, 1].
    MergeNode(float agingFactor, CONF_CALCULATION calculation);

    void onEventGenerated(Event& event, Node& generator) override;

private:
    enum class Role { Other, Attribute, Default, Time, Trigger };

    /// What the document says about a port, kept because asking it is too slow for every event.
    struct Port {
        const Node* node;
        Role role;
        std::string attributeName;
    };

    struct Confidence {
        const Node* port;
        float value;
    };

    static Role roleOf(const Node& port);

    bool portsHaveChanged() const;
    void readPorts();
    bool decides(const Port& sender, Role role) const;
    void recordConfidence(const Node& port, float value);
    float mergedConfidence() const;

    float agingFactor;
    CONF_CALCULATION calculation;
    Event merged;
    std::vector<Port> knownPorts;
    /// The attributes that a "MergeDefault" does not supply.
    std::vector<std::string> claimed;
    std::vector<Confidence> confidences;
};

} // namespace qv
