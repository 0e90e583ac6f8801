#include "common/CallbackModule.h"

#include "tool/qv_ace_log.h"

namespace qv {

Node* CallbackModule::createNode(const std::string& name, StringTable& attributes)
{
    const std::string& callbackName = attributes.get("name");
    if (name != "Callback" || nodes.contains(callbackName))
        return nullptr;

    auto* node = new CallbackNode(callbackName);
    nodes[callbackName] = node;
    logInfo("qv:Build Callback node %s.\n", callbackName.c_str());
    return node;
}

void CallbackModule::setCallback(const std::string& name, CallbackFunction* function, void* data)
{
    if (const auto found = nodes.find(name); found != nodes.end()) {
        found->second->function = function;
        found->second->data = data;
    }
}

} // namespace qv
