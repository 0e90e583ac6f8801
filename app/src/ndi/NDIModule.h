#pragma once

#include "core/DeviceModule.h"
#include "ndi/NDICommands.h"
#include "ndi/NDISource.h"

#include <atomic>
#include <map>
#include <memory>

namespace qv {

/// Drives one NDI Aurora or Polaris, and owns a source for each of its tools. Failures are thrown as std::string.
///
/// The device belongs to the worker between `start` and `close`, and otherwise to the main thread, so sources are
/// created before `start`.
class NDIModule final : public DeviceModule {
public:
    ~NDIModule() override;

    /// Connects to the device and checks it.
    void init(StringTable& attributes, ConfigNode* localTree) override;
    Node* createNode(const std::string& name, StringTable& attributes) override;
    /// Enables the tools that have a source and starts tracking, even without any.
    void start() override;
    /// Also throws the error that has ended the worker, if one has.
    void pushEvent() override;
    /// Stops tracking and frees the ports of tools that are gone. Throws at most once.
    void close() override;

    const std::string& getVersion() const { return version; }
    bool isTracking() const { return tracking; }

private:
    Node* createPolarisSource(StringTable& attributes);
    Node* addSource(const std::string& element, const std::string& toolID);
    void uploadToolDefinition(const std::string& path);

    void setupPorts();
    void startTracking();
    void stop_tracking();
    void shutDown();

    void run() override;
    bool trackOnce();
    bool trackNodes();
    void storeRecords(bool interference);
    NDISource* sourceAt(const std::string& handle) const;
    bool survives(const std::string& error);

    std::unique_ptr<NDICommands> commands;
    std::string version;
    /// As the last source element says.
    bool isPolaris = false;
    std::atomic<bool> tracking{false};

    /// Also those that a later source with the same identifier has displaced.
    std::vector<std::unique_ptr<NDISource>> ownedSources;
    std::map<std::string, NDISource*> sourcesByToolID;
    std::map<std::string, std::string> toolIDsByHandle;

    std::vector<TransformData> records;
    int timeoutsInARow = 0;

    /// Written by the worker before it sets `failed`.
    std::string failure;
    std::atomic<bool> failed{false};
};

} // namespace qv
