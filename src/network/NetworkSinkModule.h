#pragma once

#include "core/Module.h"
#include "core/NodeFactory.h"
#include "network/NetworkSender.h"

#include <memory>

namespace qv {

/// Makes "NetworkSink" nodes, and in every cycle sends the stations that got an event as UDP datagrams.
class NetworkSinkModule final : public Module, public NodeFactory {
public:
    void init(StringTable& attributes, ConfigNode* localTree) override;
    Node* createNode(const std::string& name, StringTable& attributes) override;
    void start() override;
    void pullEvent() override;
    void close() override;

    /// The "name" of the configuration element. It is not sent.
    const std::string& getName() const { return serverName; }

private:
    void forEachSender(void (NetworkSender::*step)());

    std::vector<std::unique_ptr<MulticastSender>> multicastSenders;
    std::vector<std::unique_ptr<UnicastSender>> unicastSenders;
    std::string serverName = "Quorvane";
};

} // namespace qv
