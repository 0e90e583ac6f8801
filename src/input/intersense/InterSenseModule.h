#pragma once

#include "core/Module.h"
#include "core/NodeFactory.h"
#include "input/intersense/InterSenseSdk.h"
#include "input/intersense/InterSenseSource.h"

#include <memory>
#include <string>
#include <vector>

namespace qv {

/// Opens the trackers that "InterSenseConfig" lists, makes "InterSenseSource" nodes for their stations, and polls them
/// on the main thread.
class InterSenseModule final : public Module, public NodeFactory {
public:
    /// Without the vendor's library: no tracker can be opened.
    InterSenseModule();
    explicit InterSenseModule(std::unique_ptr<InterSenseSdk> sdk);
    ~InterSenseModule() override;

    void init(StringTable& attributes, ConfigNode* localTree) override;
    Node* createNode(const std::string& name, StringTable& attributes) override;
    void start() override;
    void pushEvent() override;
    void close() override;

private:
    struct Tracker {
        int handle;
        std::string id;
        int port;
        InterSenseSdk::TrackerConfig config{};
        InterSenseSdk::TrackerData data{};
        std::vector<InterSenseSource*> sources{};
    };

    void addTracker(const std::string& id, int port);
    void configureStation(const Tracker& tracker, int station);

    std::unique_ptr<InterSenseSdk> sdk;
    std::vector<Tracker> trackers;
};

} // namespace qv
