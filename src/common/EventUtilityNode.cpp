#include "common/EventUtilityNode.h"

#include "tool/qv_ace_log.h"

namespace qv {

void EventUtilityNode::onEventGenerated(Event& event, Node&)
{
    const bool wasRenamed = !renaming.from.empty() && event.renAttribute(renaming.from, renaming.to);
    const bool wasDiscarded = !discarded.empty() && event.delAttribute(discarded);
    if (wasRenamed || wasDiscarded || (!creation.typeName.empty() && create(event)))
        updateObservers(event);
}

bool EventUtilityNode::create(Event& event)
{
    const auto& [typeName, attributeName, valueText] = creation;
    if (event.hasAttribute(attributeName))
        return true;
    // Parsing a string would cut it at its first blank.
    if (typeName == "string")
        return event.addAttribute(attributeName, valueText);
    if (Event::knowsType(typeName))
        return event.addAttribute(typeName, attributeName, valueText);

    if (unknownType.first())
        logError("qv:EventUtilityNode cannot create an attribute of the unregistered type '%s'\n", typeName.c_str());
    return false;
}

} // namespace qv
