#pragma once

#include "input/DatagramModule.h"
#include "input/multicast/MulticastInputDecoder.h"

namespace qv {

/// Its number is the station.
class MulticastInputSource final : public DeviceSource {
public:
    using DeviceSource::DeviceSource;
};

/// Receives the stations of an external tracking system. Despite its name it joins no group. A datagram that is too
/// short or has another version ends the process with status 1.
class MulticastInputModule final : public DatagramModule {
public:
    MulticastInputModule();
    ~MulticastInputModule() override { stopThread(); }

    Node* createNode(const std::string& name, StringTable& attributes) override;

private:
    void onDatagram(Bytes datagram) override;

    MulticastInputDecoder decoder;
};

} // namespace qv
