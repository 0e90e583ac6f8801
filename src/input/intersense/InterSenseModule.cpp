/*
 * Turns configured trackers into polled event sources. init opens one tracker for each child node
 * and asks its stations for quaternions, unless it is of the Euler type. createNode then attaches
 * a source to a tracker found by id, so it depends on init having run. start resets headings, and
 * pushEvent fetches one record per tracker and hands it to the attached sources. They share the
 * tracker list, which stays empty with the default constructor, because its library opens nothing.
 */
#include "input/intersense/InterSenseModule.h"

#include "tool/Format.h"
#include "tool/ReportOnce.h"
#include "tool/qv_ace_log.h"

#include <algorithm>

namespace qv {
namespace {

using TrackerConfig = InterSenseSdk::TrackerConfig;
using StationConfig = InterSenseSdk::StationConfig;

constexpr int stationCount = InterSenseSdk::stationCount;
constexpr bool verbose = true;
constexpr bool quiet = false;
constexpr std::array modelsWithHeadingReset{1, 8, 9, 11};

/// No library is looked for, since it could not be called without the layouts of its records.
class AbsentSdk final : public InterSenseSdk {
public:
    int openDevice(int, int, bool, bool) override
    {
        if (missing.first())
            print("Could not load %s\n", libraryName);
        // addTracker takes 0 for a failure, so no tracker is stored and the calls below are not
        // reached.
        return 0;
    }

    bool ISD_CloseTracker(int) override { return false; }
    bool ISD_GetTrackerConfig(int, TrackerConfig&, bool) override { return false; }
    bool ISD_GetStationConfig(int, StationConfig&, int, bool) override { return false; }
    bool ISD_SetStationConfig(int, const StationConfig&, int, bool) override { return false; }
    bool ISD_ResetHeading(int, int) override { return false; }
    bool ISD_GetData(int, TrackerData&) override { return false; }

private:
    static constexpr const char* libraryName = "isense.dll";

    ReportOnce missing;
};

int readPort(const StringTable& attributes)
{
    const std::optional<int> port = attributes.getInt("comport");
    // An absent "comport" silently gives port 0. One that is present but cannot be converted gives
    // 0 too, but is logged.
    if (!port && attributes.containsKey("comport"))
        logError("qv:Error in converting serial port number !\n");
    return port.value_or(0);
}

void warnAboutStation(const char* action, const std::string& id, int station)
{
    logWarning("qv:WARNING: InterSenseModule cannot %s event for tracker %s station %d \n", action, id.c_str(),
               station);
    logWarning("qv:- orientation measure may not be quaternion.\n");
}

bool needsHeadingReset(const TrackerConfig& config)
{
    // Either condition is enough: type 1 with model 8 is reset because of its model, type 2
    // whatever its model.
    return config.type == TrackerConfig::eulerType || std::ranges::count(modelsWithHeadingReset, config.model) > 0;
}

} // namespace

InterSenseModule::InterSenseModule() : InterSenseModule(std::make_unique<AbsentSdk>()) {}

InterSenseModule::InterSenseModule(std::unique_ptr<InterSenseSdk> sdk) : sdk(std::move(sdk)) {}

InterSenseModule::~InterSenseModule()
{
    // An explicit close() may have come first; it empties the list, so no handle is closed twice.
    close();
}

void InterSenseModule::init(StringTable& attributes, ConfigNode* localTree)
{
    Module::init(attributes, localTree);
    for (unsigned i = 0; localTree && i < localTree->countChildren(); ++i) {
        const StringTable& settings = localTree->getChild(i)->getAttributes();
        addTracker(settings.get("id"), readPort(settings));
    }
}

void InterSenseModule::addTracker(const std::string& id, int port)
{
    // Both id and port must match to be refused. The same id at another port is opened as a
    // further tracker, but createNode searches by id and finds the first.
    if (std::ranges::any_of(trackers, [&](const Tracker& other) { return other.id == id && other.port == port; })) {
        logInfo("qv:tracker %s at port %d conflicts with with %s\n", id.c_str(), port, id.c_str());
        return;
    }
    const int handle = sdk->openDevice(0, port, false, verbose);
    if (handle <= 0) {
        logError("qv:Failed to open tracker %s\n", id.c_str());
        return;
    }

    Tracker tracker{handle, id, port};
    // A failure here is logged and the tracker is still added. If the call left the record alone,
    // its type is 0, and the stations are set up as for any type but Euler.
    if (!sdk->ISD_GetTrackerConfig(handle, tracker.config, quiet))
        logError("qv:Failed to get tracker config for %s\n", id.c_str());
    if (tracker.config.type != TrackerConfig::eulerType)
        for (int station = 1; station <= stationCount; ++station)
            configureStation(tracker, station);
    trackers.push_back(tracker);
    logInfo("qv:Configured tracker %s of %d\n", id.c_str(), tracker.config.type);
}

void InterSenseModule::configureStation(const Tracker& tracker, int station)
{
    StationConfig config;
    if (!sdk->ISD_GetStationConfig(tracker.handle, config, station, quiet)) {
        warnAboutStation("get ", tracker.id, station);
        return;
    }
    // Stations that are not on keep their settings.
    if (config.state != StationConfig::stateOn)
        return;

    // InterSenseSource reads four orientation values as a quaternion for such trackers, so this
    // format must match what it expects.
    config.angleFormat = StationConfig::quaternionFormat;
    config.reportsButtons = true;
    if (!sdk->ISD_SetStationConfig(tracker.handle, config, station, quiet))
        warnAboutStation("set ", tracker.id, station);
}

Node* InterSenseModule::createNode(const std::string& name, StringTable& attributes)
{
    if (name != "InterSenseSource")
        return nullptr;

    const std::string& id = attributes.get("id");
    const auto tracker = std::ranges::find(trackers, id, &Tracker::id);
    if (tracker == trackers.end()) {
        logInfo("qv:No tracker %s configured !\n", id.c_str());
        return nullptr;
    }
    const std::optional<int> station = attributes.getInt("station");
    if (!station) {
        logInfo("qv:Error in converting station number !\n");
        return nullptr;
    }
    // Nodes count stations from 0 and the library's calls from 1, so station 0 here is the one
    // configured as 1, and 8 is refused. The check also keeps a negative number from becoming a
    // huge unsigned index.
    if (*station < 0 || *station >= stationCount) {
        logError("qv:Station number out of range [0,%d] !\n", stationCount - 1);
        return nullptr;
    }

    auto* source = new InterSenseSource(*station);
    // The tracker keeps a plain pointer and does not delete the source, so the node must outlive
    // the polling.
    tracker->sources.push_back(source);
    logInfo("qv:Build InterSenseSource node\n");
    return source;
}

void InterSenseModule::start()
{
    for (const Tracker& tracker : trackers)
        if (needsHeadingReset(tracker.config))
            for (int station = 1; station <= stationCount; ++station)
                sdk->ISD_ResetHeading(tracker.handle, station);
}

void InterSenseModule::pushEvent()
{
    for (Tracker& tracker : trackers) {
        // A tracker without sources is not read at all. After a failed read its sources are
        // skipped, so they do not see a stale record as news.
        if (tracker.sources.empty() || !sdk->ISD_GetData(tracker.handle, tracker.data))
            continue;
        // By index, because a callback in the graph may create a source.
        for (std::size_t i = 0; i < tracker.sources.size(); ++i)
            tracker.sources[i]->push(tracker.data, tracker.config.type);
    }
}

void InterSenseModule::close()
{
    // Handles are closed while sdk still exists, and clearing the list also drops the pointers to
    // the sources.
    for (const Tracker& tracker : trackers)
        sdk->ISD_CloseTracker(tracker.handle);
    trackers.clear();
}

} // namespace qv
