#pragma once

#include "core/Module.h"
#include "core/NodeFactory.h"
#include "input/parbutton/ParButtonSource.h"
#include "input/parbutton/PortIo.h"

#include <map>
#include <memory>
#include <string>

namespace qv {

/// Makes "ParButtonSource" nodes and polls their parallel ports on the main thread. "ParButtonConfig" is optional.
class ParButtonModule final : public Module, public NodeFactory {
public:
    /// With the machine's own ports.
    ParButtonModule();
    explicit ParButtonModule(std::unique_ptr<PortIo> ports);

    Node* createNode(const std::string& name, StringTable& attributes) override;
    void pushEvent() override;
    void close() override { sources.clear(); }

private:
    /// Switches the port's data lines to input, or logs why that cannot be done.
    bool openPort(int address, const std::string& device);

    std::unique_ptr<PortIo> ports;
    /// By the text of "dev", so two spellings of one address give two sources.
    std::map<std::string, ParButtonSource*> sources;
};

} // namespace qv
