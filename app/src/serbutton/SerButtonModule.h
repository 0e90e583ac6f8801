#pragma once

#include "core/Module.h"
#include "core/NodeFactory.h"
#include "serbutton/SerButtonSource.h"

#include <map>

namespace qv {

/// Polls foot switches in every cycle, with or without its configuration element. It has no thread.
class SerButtonModule final : public Module, public NodeFactory {
public:
    /// Puts its requests to the system.
    SerButtonModule();
    explicit SerButtonModule(ModemRequest request) : request(std::move(request)) {}

    Node* createNode(const std::string& name, StringTable& attributes) override;
    void pushEvent() override;
    void close() override;

private:
    ModemRequest request;
    std::map<std::string, SerButtonSource*> sourcesByPath;
};

} // namespace qv
