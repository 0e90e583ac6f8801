#pragma once

#include "core/DeviceModule.h"
#include "input/gps/GPSSettings.h"
#include "input/gps/GPSSources.h"

#include <array>
#include <memory>

namespace qv {

class GPSDriver;

/// Runs a GPSDriver on its thread, and owns the sources that listen to it: at most one of each kind.
class GPSModule final : public DeviceModule, public GPSListener {
public:
    ~GPSModule() override { stopThread(); }

    void init(StringTable& attributes, ConfigNode* localTree) override;
    Node* createNode(const std::string& name, StringTable& attributes) override;
    void start() override;
    void close() override;

    /// Appends the line to the raw log.
    void newData(const GPResult* result, const char* line, void* userData) override;

private:
    friend class GPSSourceBase;
    static constexpr std::size_t sourceKindCount = 5;

    void run() override;
    void addListenersTo(GPSDriver& newDriver);
    void openLogFile(const std::string& path);

    GPSSettings settings;
    bool ecefMode = false;
    bool debug = false;
    FileDescriptor logFile;
    std::array<std::unique_ptr<GPSSourceBase>, sourceKindCount> sources;

    /// The worker's, while it runs the event loop.
    const GPSDriver* driver = nullptr;
};

} // namespace qv
