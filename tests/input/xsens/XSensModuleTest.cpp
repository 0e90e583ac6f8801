#include "input/xsens/XSensModule.h"

#include "support/Events.h"
#include "support/Rig.h"
#include "tool/Format.h"

namespace qv::test {
namespace {

using testing::ElementsAre;

struct Sensor {
    std::uint32_t creationError = 0;
    std::int16_t status = 1;
    std::vector<float> values;
    std::vector<std::string> calls;
};

class StandInTracker final : public XSensServer::Tracker {
public:
    explicit StandInTracker(Sensor& sensor) : sensor(sensor) {}
    // Writes to the shared log, so the Sensor has to outlive the tracker.
    ~StandInTracker() override { note("release"); }

    void prepare(int option) override { note(formatText("prepare %d", option)); }
    void connect(std::int16_t port, int bitRate) override { note(formatText("connect %d %d", port, bitRate)); }
    void startMeasuring() override { note("start"); }
    void stopMeasuring() override { note("stop"); }

    Reading read(int option) override
    {
        note(formatText("read %d", option));
        // The values are handed over whatever the status says; judging them is left to the module.
        return {sensor.status, sensor.values};
    }

private:
    void note(const std::string& call) { sensor.calls.push_back(call); }

    Sensor& sensor;
};

class StandInServer final : public XSensServer {
public:
    explicit StandInServer(Sensor& sensor) : sensor(sensor) {}
    ~StandInServer() override { sensor.calls.push_back("server gone"); }

    std::unique_ptr<Tracker> createTracker(std::uint32_t& result) override
    {
        result = sensor.creationError;
        // Any non-zero error goes with a null tracker, so the module sees both signs of failure
        // together.
        return result == 0 ? std::make_unique<StandInTracker>(sensor) : nullptr;
    }

private:
    Sensor& sensor;
};

class XSens : public testing::Test, public Sensor {
protected:
    // Optional, so that a test can destroy the rig early and still read the calls, which live in
    // the base class. The module reference below is dangling from then on.
    std::optional<Rig> rig{std::in_place};
    Module& module =
        rig->replaceModule("XSensConfig", std::make_unique<XSensModule>(std::make_unique<StandInServer>(*this)));
};

TEST_F(XSens, DrivesOneTrackerWithoutAConfigurationElement)
{
    rig->log.showPriorities();
    // No configuration element is given and two sources ask for the tracker. The module must
    // initialise all the same, keep the first source and refuse the second.
    rig->load("", "<Probe><XSensSource comport='3'/><XSensSource comport='4'/></Probe>");
    EXPECT_TRUE(module.isInitialized());
    EXPECT_EQ(rig->probe().countChildren(), 1u);
    EXPECT_TRUE(rig->log.contains("INFO@XSensModule: Built XSensSource for comport 3\n"));
    EXPECT_TRUE(rig->log.contains("ERROR@XSensModule: only one XSensSource"));

    rig->start();
    rig->cycle();
    module.close();
    // Destroying the rig takes the module and its server with it, so the list below covers the
    // whole life of both. It holds one read because the rig ran one cycle.
    rig.reset();
    EXPECT_THAT(calls,
                ElementsAre("prepare 0", "connect 3 115200", "start", "read 1", "stop", "release", "server gone"));
}

TEST_F(XSens, EmitsEveryValidReadingWithTheScalarLast)
{
    rig->load("<XSensConfig/>", "<Probe><XSensSource comport='COM3'/></Probe>");
    // "COM3" is not a plain number, so the port falls back to 1 instead of 3.
    EXPECT_EQ(calls.back(), "connect 1 115200");

    // A reading puts the scalar first and an event puts it last, so 1 2 3 4 becomes 2 3 4 1 and
    // further values are ignored. Missing values count as zero: 5 6 becomes 6 0 0 5. Repeating the
    // first case shows that an unchanged reading is sent again.
    const struct {
        std::int16_t status;
        std::vector<float> values;
        std::vector<float> orientation;
    } cases[] = {
        {1, {1, 0, 0, 0}, {0, 0, 0, 1}},
        {1, {1, 0, 0, 0}, {0, 0, 0, 1}},
        {1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {2, 3, 4, 1}},
        {1, {5, 6}, {6, 0, 0, 5}},
        {1, {}, {}},
        {0, {1, 0, 0, 0}, {}},
        {2, {1, 0, 0, 0}, {}},
    };
    for (const auto& reading : cases) {
        status = reading.status;
        values = reading.values;
        rig->events().clear();
        const double before = Event().time;
        rig->cycle();

        // No values at all, or a status other than 1, must yield no event.
        ASSERT_EQ(rig->events().size(), reading.orientation.empty() ? 0u : 1u);
        for (const Event& event : rig->events()) {
            EXPECT_EQ(event.getSize(), 1);
            EXPECT_EQ(event.getOrientation(), reading.orientation);
            EXPECT_GE(event.time, before);
        }
    }
}

TEST_F(XSens, RefusesTheSourceWhenTheObjectCannotBeCreated)
{
    // The code must show up in the log as hexadecimal digits, and the source must not be added to
    // the probe.
    creationError = 0x8007000E;
    rig->load("", "<Probe><XSensSource/></Probe>");
    EXPECT_TRUE(rig->log.contains("XSensSource : Error 8007000e in CoCreateInstance for MT object!"));
    EXPECT_EQ(rig->probe().countChildren(), 0u);
}

} // namespace
} // namespace qv::test
