#pragma once

#include "core/DeviceModule.h"
#include "input/SerialLine.h"
#include "input/orientation/OrientationDecoder.h"

#include <memory>

namespace qv {

/// The "orientation" of its events is no quaternion, but heading, x tilt, y tilt and 1.
class OrientationSource final : public DeviceSource {};

/// Listens to a compass and tilt sensor on a serial line. Owns its one source node.
class OrientationModule final : public DeviceModule {
public:
    ~OrientationModule() override { stopThread(); }

    void init(StringTable& attributes, ConfigNode* localTree) override;
    Node* createNode(const std::string& name, StringTable& attributes) override;
    void start() override;
    void pushEvent() override;
    void close() override;

private:
    void run() override;
    void store(const OrientationDecoder::Angles& angles);

    SerialLine line;
    std::unique_ptr<OrientationSource> source;
};

} // namespace qv
