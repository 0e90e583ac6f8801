#include "input/intersense/InterSenseModule.h"

#include "support/Allocations.h"
#include "support/Events.h"
#include "support/Rig.h"
#include "tool/Format.h"

namespace qv::test {
namespace {

using testing::ContainsRegex;
using testing::ElementsAre;
using testing::IsEmpty;

struct Device {
    InterSenseSdk::TrackerConfig config{.type = 1, .model = 3};
    bool hasConfig = true;
    /// A letter for each station: on (o), off (-), cannot be read (g), on but cannot be set (s).
    std::string stations = "--------";
    InterSenseSdk::TrackerData data{};
    bool hasData = true;
    int polls = 0;
};

struct Lab {
    /// By port.
    std::map<int, Device> devices;
    std::vector<std::string> calls;
};

/// A tracker's handle is its port plus 100.
class StandInSdk final : public InterSenseSdk {
public:
    explicit StandInSdk(Lab& lab) : lab(lab) {}

    int openDevice(int reserved, int port, bool option, bool verbose) override
    {
        lab.calls.push_back(formatText("open %d %d %d %d", reserved, port, option, verbose));
        return lab.devices.contains(port) ? port + 100 : -1;
    }

    bool ISD_CloseTracker(int handle) override
    {
        lab.calls.push_back(formatText("close %d", handle));
        return true;
    }

    bool ISD_GetTrackerConfig(int handle, TrackerConfig& config, bool verbose) override
    {
        lab.calls.push_back(formatText("config %d %d", handle, verbose));
        if (device(handle).hasConfig)
            config = device(handle).config;
        return device(handle).hasConfig;
    }

    bool ISD_GetStationConfig(int handle, StationConfig& config, int station, bool verbose) override
    {
        lab.calls.push_back(formatText("get %d %d %d", handle, station, verbose));
        const char kind = device(handle).stations.at(station - 1);
        config = {.state = kind != '-', .angleFormat = 1};
        return kind != 'g';
    }

    bool ISD_SetStationConfig(int handle, const StationConfig& config, int station, bool verbose) override
    {
        lab.calls.push_back(formatText("set %d %d %d: state %d format %d buttons %d", handle, station, verbose,
                                       config.state, config.angleFormat, config.reportsButtons));
        return device(handle).stations.at(station - 1) != 's';
    }

    bool ISD_ResetHeading(int handle, int station) override
    {
        lab.calls.push_back(formatText("reset %d %d", handle, station));
        return true;
    }

    bool ISD_GetData(int handle, TrackerData& data) override
    {
        ++device(handle).polls;
        if (device(handle).hasData)
            data = device(handle).data;
        return device(handle).hasData;
    }

private:
    Device& device(int handle) { return lab.devices.at(handle - 100); }

    Lab& lab;
};

class InterSense : public testing::Test, public Lab {
protected:
    void load(const std::string& trackers, std::string_view graph = "")
    {
        rig.log.showPriorities();
        rig.load("<InterSenseConfig>" + trackers + "</InterSenseConfig>", graph);
    }

    std::size_t eventsInNextCycle()
    {
        rig.events().clear();
        rig.cycle();
        return rig.events().size();
    }

    Rig rig;
    Module& module =
        rig.replaceModule("InterSenseConfig", std::make_unique<InterSenseModule>(std::make_unique<StandInSdk>(*this)));
};

TEST_F(InterSense, SetsTheStationsThatAreOnToQuaternionsAndButtons)
{
    devices[16].stations = "o-gs---o";
    devices[2].config.type = 2;
    load("<T id='wand' comport='0x10'/><Other id='head' comport='2'/>");

    EXPECT_THAT(calls,
                ElementsAre("open 0 16 0 1", "config 116 0", "get 116 1 0", "set 116 1 0: state 1 format 2 buttons 1",
                            "get 116 2 0", "get 116 3 0", "get 116 4 0", "set 116 4 0: state 1 format 2 buttons 1",
                            "get 116 5 0", "get 116 6 0", "get 116 7 0", "get 116 8 0",
                            "set 116 8 0: state 1 format 2 buttons 1", "open 0 2 0 1", "config 102 0"));
    EXPECT_THAT(rig.log.text(),
                ContainsRegex("WARNING@qv:WARNING: InterSenseModule cannot get  event for tracker wand station 3 \n.*"
                              "WARNING@qv:WARNING: InterSenseModule cannot set  event for tracker wand station 4 \n.*"
                              "INFO@qv:Configured tracker wand of 1\n.*INFO@qv:Configured tracker head of 2\n"));
    EXPECT_EQ(rig.log.count("WARNING@qv:- orientation measure may not be quaternion.\n"), 2);
}

TEST_F(InterSense, ReportsFaultyTrackersAndSourcesAndGoesOn)
{
    devices[0].hasConfig = false;
    load("<T id='a' comport='COM1'/><T id='a'/><T id='gone' comport='5'/>",
         "<Probe><InterSenseSource id='gone' station='0'/>"
         "<InterSenseSource id='a'/><InterSenseSource id='a' station='x'/>"
         "<InterSenseSource id='a' station='8'/><InterSenseSource id='a' station='-1'/>"
         "<InterSenseSource id='a' station='7'/></Probe>");

    const std::pair<const char*, int> messages[] = {
        {"ERROR@qv:Error in converting serial port number !\n", 1},
        {"ERROR@qv:Failed to get tracker config for a\n", 1},
        {"INFO@qv:tracker a at port 0 conflicts with with a\n", 1},
        {"ERROR@qv:Failed to open tracker gone\n", 1},
        {"qv:Configured tracker", 1},
        {"INFO@qv:No tracker gone configured !\n", 1},
        {"INFO@qv:Error in converting station number !\n", 2},
        {"ERROR@qv:Station number out of range [0,7] !\n", 2},
        {"INFO@qv:Build InterSenseSource node\n", 1},
    };
    for (const auto& [message, count] : messages)
        EXPECT_EQ(rig.log.count(message), count) << message;
    EXPECT_EQ(rig.probe().countChildren(), 1u);
}

TEST_F(InterSense, StartResetsTheHeadingOfSomeTypesAndModels)
{
    const struct {
        InterSenseSdk::TrackerConfig config;
        bool reset;
    } cases[] = {{{2, 3}, true}, {{1, 1}, true},   {{1, 2}, false}, {{1, 8}, true},
                 {{1, 9}, true}, {{1, 10}, false}, {{1, 11}, true}};

    std::string trackers;
    std::vector<std::string> expected;
    for (int port = 0; const auto& [config, reset] : cases) {
        devices[++port].config = config;
        trackers += formatText("<T comport='%d'/>", port);
        for (int station = 1; reset && station <= 8; ++station)
            expected.push_back(formatText("reset %d %d", port + 100, station));
    }
    load(trackers);
    calls.clear();
    rig.start();
    EXPECT_EQ(calls, expected);
}

TEST_F(InterSense, EmitsOnceForEachChangeOfItsStation)
{
    Device& device = devices[1];
    InterSenseSdk::StationState& state = device.data[5];
    state = {{0.1f, 0.2f, 0.3f, 0.9f}, {1, 2, 3}, {1, 1, 0, 0, 0, 0, 0, 0x10104}};
    load("<T id='a' comport='1'/>", "<Probe><InterSenseSource id='a' station='5'/></Probe>");

    device.hasData = false;
    EXPECT_EQ(eventsInNextCycle(), 0u);
    device.hasData = true;
    const double before = Event().time;
    ASSERT_EQ(eventsInNextCycle(), 1u);
    const Event event = rig.events().back();
    EXPECT_THAT(event.getOrientation(), isNear({0.1f, 0.2f, 0.3f, -0.9f}));
    EXPECT_THAT(event.getPosition(), isNear({1, 2, 3}));
    EXPECT_EQ(event.getButton(), 0x105);
    EXPECT_GE(event.time, before);

    device.data[4].position[0] = 9;
    EXPECT_EQ(eventsInNextCycle(), 0u);
    state.orientation[3] = 0.8f;
    EXPECT_EQ(eventsInNextCycle(), 1u);
    state.position[2] = 4;
    EXPECT_EQ(eventsInNextCycle(), 1u);
    state.buttons[3] = 2;
    EXPECT_EQ(eventsInNextCycle(), 1u);

    rig.probe().keep = false;
    state.position[2] = 5;
    EXPECT_EQ(allocationsDuring([&] { rig.cycle(); }), 0u);
}

TEST_F(InterSense, ConvertsEulerAnglesAndLeavesTheRestAlone)
{
    devices[1].config.type = 2;
    InterSenseSdk::StationState& state = devices[1].data[0];
    state = {{0, 0, 0, 7}, {1, 2, 3}, {1}};
    load("<T id='a' comport='1'/>", "<Probe><InterSenseSource id='a' station='0'/></Probe>");
    EXPECT_EQ(eventsInNextCycle(), 0u) << "no rotation is what the event starts with";

    const float h = std::sqrt(0.5f);
    const std::pair<std::array<float, 4>, std::vector<float>> cases[] = {
        {{90, 0, 0}, {0, -h, 0, h}},
        {{0, 90, 0}, {h, 0, 0, h}},
        {{0, 0, 90}, {0, 0, -h, h}},
        {{90, 90, 0}, {0.5f, -0.5f, 0.5f, 0.5f}},
        {{0, 90, 90}, {0.5f, 0.5f, -0.5f, 0.5f}},
        {{0, 0, 0}, {0, 0, 0, 1}},
    };
    for (const auto& [degrees, quaternion] : cases) {
        state.orientation = degrees;
        ASSERT_EQ(eventsInNextCycle(), 1u);
        EXPECT_EQ(rig.events().back().getSize(), 1);
        EXPECT_THAT(rig.events().back().getOrientation(), isNear(quaternion));
        EXPECT_EQ(eventsInNextCycle(), 0u);
    }
}

TEST_F(InterSense, PollsOnlyTrackersWithSourcesAndClosesEachOnce)
{
    devices = {{1, {}}, {2, {}}};
    load("<T id='a' comport='1'/><T id='a' comport='2'/>",
         "<InterSenseSource id='a' station='0'/><InterSenseSource id='a' station='1'/>");
    rig.cycle();

    calls.clear();
    module.close();
    EXPECT_THAT(calls, ElementsAre("close 101", "close 102"));
    calls.clear();
    rig.cycle();
    module.close();
    EXPECT_THAT(calls, IsEmpty());
    EXPECT_EQ(devices[1].polls, 1);
    EXPECT_EQ(devices[2].polls, 0);
}

} // namespace
} // namespace qv::test
