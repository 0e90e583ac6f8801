/*
 * Builds up one event piece by piece: an incoming event is matched to the port it came through,
 * and the role of that port decides which parts are copied and whether the result is emitted. The
 * port table is checked first and read again if the ports differ, so the roles fit the current
 * ports. The merged event and the confidences persist between events, so an emitted event can
 * combine pieces of different ages.
 */
#include "common/combine/MergeNode.h"

#include "core/NodePort.h"

#include <algorithm>

namespace qv {

MergeNode::MergeNode(float agingFactor, CONF_CALCULATION calculation)
    : agingFactor(std::clamp(agingFactor, 0.0f, 1.0f)), calculation(calculation)
{}

void MergeNode::onEventGenerated(Event& event, Node& generator)
{
    if (portsHaveChanged())
        readPorts();
    const auto sender = std::ranges::find(knownPorts, &generator, &Port::node);
    if (sender == knownPorts.end() || !canRead(event, Event::Confidence))
        return;

    // A failed copy ends the handling here, so the event changes neither the time nor the
    // confidences and triggers nothing.
    if (sender->role == Role::Attribute && !merged.copyAttribute(event, sender->attributeName))
        return;
    if (sender->role == Role::Default)
        merged.assignAttributesExcept(event, claimed);
    if (decides(*sender, Role::Time))
        merged.time = event.time;

    recordConfidence(generator, event.getConfidence());
    merged.setConfidence(mergedConfidence());

    if (decides(*sender, Role::Trigger))
        updateObservers(merged);
}

MergeNode::Role MergeNode::roleOf(const Node& port)
{
    constexpr std::pair<std::string_view, Role> roles[] = {
        {"MergeAttribute", Role::Attribute},
        {"MergeDefault", Role::Default},
        {"MergeTime", Role::Time},
        {"MergeTrigger", Role::Trigger},
    };
    for (const auto& [element, role] : roles)
        if (port.getType() == element)
            return role;
    return Role::Other;
}

bool MergeNode::portsHaveChanged() const
{
    if (knownPorts.size() != countPorts())
        return true;
    for (unsigned i = 0; i < countPorts(); ++i)
        if (knownPorts[i].node != getPort(i))
            return true;
    return false;
}

void MergeNode::readPorts()
{
    knownPorts.clear();
    // The confidence is always the node's own.
    claimed = {"confidence"};
    for (unsigned i = 0; i < countPorts(); ++i) {
        // A null port still gets an entry, because portsHaveChanged compares entries and ports by
        // count and index.
        const NodePort* port = getPort(i);
        // A host's own kind of port need not be a NodePort.
        knownPorts.push_back(port ? Port{port, roleOf(*port), port->get("attributeName")} : Port{});
        if (knownPorts.back().role == Role::Attribute)
            claimed.push_back(knownPorts.back().attributeName);
    }
}

/// Every port sets the time and triggers, unless a port made for that has an input.
bool MergeNode::decides(const Port& sender, Role role) const
{
    const auto dedicated = std::ranges::find(knownPorts, role, &Port::role);
    return sender.role == role || dedicated == knownPorts.end() || dedicated->node->countChildren() == 0;
}

void MergeNode::recordConfidence(const Node& port, float value)
{
    // The sender's own entry is aged too, but overwritten right after. With a factor of 0.5, a
    // port at 0.8 counts as 0.4 after one event from another port and as 0.2 after two.
    for (Confidence& confidence : confidences)
        confidence.value *= agingFactor;
    if (const auto own = std::ranges::find(confidences, &port, &Confidence::port); own != confidences.end())
        own->value = value;
    else
        confidences.push_back({&port, value});
}

float MergeNode::mergedConfidence() const
{
    // The start value must not affect the result for confidences in [0, 1]. For 0.4 and 0.9 the
    // minimum is 0.4, the maximum 0.9 and the product 0.36.
    float result = calculation == Maximum ? 0 : 1;
    for (const Confidence& confidence : confidences) {
        if (calculation == Minimum)
            result = std::min(result, confidence.value);
        else if (calculation == Maximum)
            result = std::max(result, confidence.value);
        else
            result *= confidence.value;
    }
    return result;
}

} // namespace qv
