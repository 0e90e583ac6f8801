#pragma once

#include "core/Module.h"
#include "core/NodeFactory.h"
#include "input/xsens/XSensServer.h"
#include "input/xsens/XSensSource.h"

#include <memory>

namespace qv {

/// Makes and owns the one "XSensSource" node, and polls it on the main thread. "XSensConfig" is optional.
class XSensModule final : public Module, public NodeFactory {
public:
    /// Without the vendor's server: the source is refused.
    XSensModule();
    explicit XSensModule(std::unique_ptr<XSensServer> server);

    Node* createNode(const std::string& name, StringTable& attributes) override;
    void start() override;
    void pushEvent() override;
    void close() override;

private:
    std::unique_ptr<XSensServer> server;
    /// After the server, which must outlive it.
    std::unique_ptr<XSensSource> source;
};

} // namespace qv
