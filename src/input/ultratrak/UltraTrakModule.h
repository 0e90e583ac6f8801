#pragma once

#include "input/AxisMapping.h"
#include "input/DatagramModule.h"
#include "input/ultratrak/UltraTrakDecoder.h"

namespace qv {

/// Its number is the station.
class UltraTrakSource final : public DeviceSource {
public:
    using DeviceSource::DeviceSource;
};

/// Receives the stations of an UltraTrak system and maps their axes as configured.
class UltraTrakModule final : public DatagramModule {
public:
    UltraTrakModule();
    ~UltraTrakModule() override { stopThread(); }

    void init(StringTable& attributes, ConfigNode* localTree) override;
    Node* createNode(const std::string& name, StringTable& attributes) override;

private:
    void run() override;
    void onDatagram(Bytes datagram) override;

    UltraTrakDecoder decoder;
    AxisMapping positionMapping;
    AxisMapping orientationMapping;
};

} // namespace qv
