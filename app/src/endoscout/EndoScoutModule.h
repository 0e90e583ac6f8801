#pragma once

#include "ServerLink.h"
#include "core/DeviceModule.h"
#include "endoscout/EndoScoutDecoder.h"

namespace qv {

/// The client of an EndoScout tracking system. Its thread asks for one record after another, and connects again when
/// the server has gone away.
class EndoScoutModule final : public DeviceModule {
public:
    ~EndoScoutModule() override { stopThread(); }

    void init(StringTable& attributes, ConfigNode* localTree) override;
    Node* createNode(const std::string& name, StringTable& attributes) override;

    /// 0 if connected, otherwise -1. Once the thread runs, only it may call.
    int connect();

private:
    void run() override;
    void pollWhileConnected();
    bool awaitRecord(std::size_t length);
    void store(const EndoScoutDecoder::Pose& pose);

    ServerLink server;
};

} // namespace qv
