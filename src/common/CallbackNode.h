#pragma once

#include "core/ProcessingNode.h"

#include <string>

namespace qv {

class CallbackNode;

/// Runs on the main thread. What it changes in the event is what the node's parent receives.
using CallbackFunction = void(CallbackNode& node, Event& event, void* data);

/// Hands every event to a function of the host program, then passes it on.
class CallbackNode : public ProcessingNode {
public:
    const std::string& getCallbackName() const { return callbackName; }

    void onEventGenerated(Event& event, Node&) override
    {
        if (function)
            function(*this, event, data);
        updateObservers(event);
    }

private:
    friend class CallbackModule;

    explicit CallbackNode(std::string callbackName) : callbackName(std::move(callbackName)) {}

    std::string callbackName;
    CallbackFunction* function = nullptr;
    void* data = nullptr;
};

} // namespace qv
