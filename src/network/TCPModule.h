#pragma once

#include "core/NodeFactory.h"
#include "core/ThreadModule.h"
#include "network/TCPSink.h"

#include <atomic>
#include <memory>

namespace qv {

/// An event server. Its thread accepts clients; every cycle sends each of them a message for each "TCPSink" that got
/// an event. A client that does not read holds the main loop up.
class TCPModule final : public ThreadModule, public NodeFactory {
public:
    ~TCPModule() override { stopThread(); }

    void init(StringTable& attributes, ConfigNode* localTree) override;
    Node* createNode(const std::string& name, StringTable& attributes) override;
    void start() override;
    void pullEvent() override;

private:
    void run() override;
    FileDescriptor listen();
    bool acceptClient(int listener);
    void sendToClients(Bytes message);

    std::vector<std::unique_ptr<TCPSink>> sinks;
    std::uint16_t port = 0;

    /// In the order of connection; under the lock.
    std::vector<FileDescriptor> clients;
    /// Written under the lock, so that an idle cycle can do without it.
    std::atomic<bool> hasClients{false};
};

} // namespace qv
