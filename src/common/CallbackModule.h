#pragma once

#include "common/CallbackNode.h"
#include "core/Module.h"
#include "core/NodeFactory.h"

#include <map>
#include <string>

namespace qv {

/// Makes "Callback" nodes and lets a host program attach its functions to them. The host gets it with
/// `context.getModule("CallbackConfig")` once the configuration is parsed. Main thread only.
class CallbackModule : public Module, public NodeFactory {
public:
    Node* createNode(const std::string& name, StringTable& attributes) override;

    /// Replaces the function of the node with that "name"; null detaches it. An unknown name is ignored.
    void setCallback(const std::string& name, CallbackFunction* function, void* data = nullptr);

private:
    std::map<std::string, CallbackNode*> nodes;
};

} // namespace qv
