#pragma once

#include "ServerLink.h"
#include "core/DeviceModule.h"
#include "rds/KSpace.h"
#include "rds/RDSPacket.h"

#include <set>

namespace qv {

/// The client of a scanner's raw data server. It connects once, and its thread gathers k-space lines and hands each
/// completed scan to every source. Only that hand-over takes the lock.
class RDSModule final : public DeviceModule {
public:
    ~RDSModule() override { stopThread(); }

    void init(StringTable& attributes, ConfigNode* localTree) override;
    Node* createNode(const std::string& name, StringTable& attributes) override;

    /// Connects and asks for data: 0, or -1 without a connection. Not while the thread runs.
    int connect();

    /// 0 if both of the packet's checksums match the payload; otherwise prints what is wrong and answers 1.
    static int validateData(const RDS_RAW_READY_PKT* packet, Bytes payload = {});

private:
    Node* createSource(const StringTable& attributes);
    Node* createSink(const StringTable& attributes);

    void run() override;
    std::optional<RDSFrame> receivePacket();
    bool await(std::size_t count, const char* what);
    void handle(const RDS_RAW_READY_PKT& packet, Bytes payload, KSpace& kSpace);
    void store(const KSpace::Scan& scan);

    ServerLink server;
    int channels = 1;
    bool validate = true;
    std::set<int> sinkNumbers;
    ReportOnce droppedLine;
};

} // namespace qv
