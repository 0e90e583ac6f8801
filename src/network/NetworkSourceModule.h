#pragma once

#include "core/Module.h"
#include "core/NodeFactory.h"
#include "network/NetworkReceiver.h"

#include <memory>

namespace qv {

/// Makes "NetworkSource" nodes, and in every cycle passes on the newest event that has arrived for each.
class NetworkSourceModule final : public Module, public NodeFactory {
public:
    Node* createNode(const std::string& name, StringTable& attributes) override;
    void start() override;
    void pushEvent() override;
    void close() override;

private:
    void forEachReceiver(void (NetworkReceiver::*step)());

    std::vector<std::unique_ptr<MulticastReceiver>> multicastReceivers;
    std::vector<std::unique_ptr<UnicastReceiver>> unicastReceivers;
};

} // namespace qv
