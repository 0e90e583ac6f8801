/*
 * Builds a hold filter from an element's attributes and hands it to the base class, returning null
 * for any other element name; without a usable offDuration the node's default applies.
 */
#include "common/button/ButtonHoldFilterModule.h"

#include "tool/qv_ace_log.h"

namespace qv {

Node* ButtonHoldFilterModule::createNode(const std::string& name, StringTable& attributes)
{
    if (name != "ButtonHoldFilter")
        return nullptr;
    const int offDuration = attributes.getInt("offDuration").value_or(ButtonHoldFilterNode::defaultOffDuration);
    logDebug("qv:Built ButtonHoldFilter node \n");
    return add(new ButtonHoldFilterNode(offDuration));
}

} // namespace qv
