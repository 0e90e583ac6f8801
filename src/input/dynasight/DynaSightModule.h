#pragma once

#include "core/DeviceModule.h"
#include "input/SerialLine.h"
#include "input/dynasight/DynaSightDecoder.h"

#include <memory>

namespace qv {

/// Its number is the target.
class DynaSightSource final : public DeviceSource {
public:
    using DeviceSource::DeviceSource;
};

/// Listens to a DynaSight optical tracker on a serial line. Owns its source nodes.
class DynaSightModule final : public DeviceModule {
public:
    ~DynaSightModule() override { stopThread(); }

    void init(StringTable& attributes, ConfigNode* localTree) override;
    Node* createNode(const std::string& name, StringTable& attributes) override;
    void start() override;
    void close() override;

private:
    void run() override;
    void store(const DynaSightDecoder::Reading& reading);

    SerialLine line;
    std::optional<std::array<float, 3>> lookAt;
    std::vector<std::unique_ptr<DynaSightSource>> sources;
};

} // namespace qv
