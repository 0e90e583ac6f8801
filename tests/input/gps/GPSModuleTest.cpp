/*
 * Tests the GPS module from NMEA text on the receiver's line to events, and also its raw log and
 * the building of its sources. The GPSSources fixture launches the module with one source of each
 * kind, and deliver() carries text through the driver and exactly one cycle, so that the tests can
 * count the events of that cycle. The remaining tests set up their own rigs for the simulator, the
 * log file, the configuration and quick restarts.
 */
#include "GPSRig.h"
#include "support/Events.h"
#include "support/Files.h"

#include <sys/stat.h>

namespace qv::test {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::StartsWith;

// The sources are listed in the reverse of the order in which their events are expected, which
// shows that the order of events does not come from the configuration.
const std::string allSources = "<Probe>"
                               "<Probe name='info'><GPSInfoSource/></Probe>"
                               "<Probe name='altitude'><GPSGarminAltitude/></Probe>"
                               "<Probe name='compass'><GPSGarminCompass/></Probe>"
                               "<Probe name='direction'><GPSDirectionSource/></Probe>"
                               "<Probe name='position'><GPSSource/></Probe>"
                               "</Probe>";

const std::string courseHeadingAltitude = nmeaSentence("GPVTG,054.7,T,034.4,M,005.5,N,010.2,K") +
                                          nmeaSentence("HCHDG,98.3,0.0,E,12.6,W") + nmeaSentence("PGRMZ,246,f,3");

class GPSSources : public testing::Test, public GPSRig {
protected:
    void SetUp() override
    {
        launch(attribute("logfile", rawLog), allSources);
        ASSERT_TRUE(waitForDriver());
    }

    /// Sends the text, waits until the driver is through with it, and answers the events of the next cycle.
    std::vector<Event> deliver(const std::string& text)
    {
        // A new number for each call, so that the mark of an earlier delivery cannot end the wait.
        // The dollar sign makes the driver log it as a line, and the log leaves out the newline.
        const std::string mark = "$mark" + std::to_string(++marks);
        receiver.send(text + mark + '\n');
        EXPECT_TRUE(waitUntil([&] { return readFile(rawLog).ends_with(mark); }));
        cycle();
        // Empties the rig's list for the next delivery. The lists by probe name, which
        // events(name) returns, keep their events.
        return std::exchange(events(), {});
    }

private:
    // Emptied for each test because the module appends to an existing log.
    const std::string rawLog = writeFile("raw.log", "");
    int marks = 0;
};

TEST_F(GPSSources, EachTurnsItsSentenceIntoAnEventInAFixedOrder)
{
    const double before = Event().time;
    // The stray bytes must be skipped without harm to the sentences. Among them are 03, 11 and 13,
    // which a terminal in its usual mode would take for interrupt, start and stop. The s suffix is
    // needed for the leading zero byte.
    const std::vector<Event> all = deliver("\0\xB5\x62\n\xFF"s + withFix + "\x03\x11\x13" + courseHeadingAltitude);
    ASSERT_EQ(all.size(), 5u);

    // Longitude comes before latitude, both in radians: 48.1173 degrees north make 0.8398053. The
    // height is not in z, which is 1, but in the value alt.
    EXPECT_THAT(all[0].getPosition(), isNear({0.2010037, 0.8398053, 1}));
    EXPECT_NEAR(valueOf<double>(all[0], "lat"), 0.8398053, 1e-7);
    EXPECT_NEAR(valueOf<double>(all[0], "lon"), 0.2010037, 1e-7);
    EXPECT_EQ(valueOf<double>(all[0], "alt"), 545.4);
    EXPECT_EQ(valueOf<short>(all[0], "numsats"), 8);
    // 10.2 km/h divided by 3.6 are 2.8333 m/s. The course of 54.7 degrees is a turn about y, so
    // the quaternion holds the sine and cosine of 27.35 degrees. The compass does the same with
    // 98.3 degrees, uncorrected for the variation in its sentence.
    EXPECT_THAT(all[1].getPosition(), isNear({2.8333333, 0, 0}));
    EXPECT_THAT(all[1].getOrientation(), isNear({0, 0.459425, 0, 0.888217}));
    EXPECT_THAT(all[2].getOrientation(), isNear({0, 0.756425, 0, 0.654081}));
    // 246 feet times 0.3048 are 74.9808 m.
    EXPECT_THAT(all[3].getPosition(), isNear({0, 74.9808, 0}));
    EXPECT_THAT(all[4].getPosition(), isNear({1, 8, 0.9}));
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Confidence is the reciprocal of the HDOP, here 0.9, except for the info source, which
        // has 1.
        EXPECT_FLOAT_EQ(all[i].getConfidence(), i < 4 ? 1 / 0.9 : 1);
        EXPECT_GE(all[i].time, before);
    }
}

TEST_F(GPSSources, OnlyTheInfoSourceEmitsWithoutAFix)
{
    // Sentences that arrive before the first fix are not kept: the fix that follows gives only the
    // position and the info event.
    EXPECT_EQ(deliver(courseHeadingAltitude).size(), 0u);
    EXPECT_EQ(deliver(withFix).size(), 2u);

    std::string damaged = withoutFix;
    // The changed character no longer fits the checksum, so the sentence is ignored and the
    // earlier fix stays valid for the other three sources.
    ++damaged[8];
    EXPECT_EQ(deliver(damaged + courseHeadingAltitude).size(), 3u);

    // An intact sentence without a fix ends it, and only the info source still reports.
    const std::vector<Event> lost = deliver(withoutFix + courseHeadingAltitude);
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_THAT(lost[0].getPosition(), ElementsAre(0, 3, 0));
}

TEST_F(GPSSources, TheNewestReadingIsPassedOnOnceAndAMissingHdopGivesNoConfidence)
{
    const std::string withoutHdop = nmeaSentence("GPGGA,123520,4807.038,N,01131.000,E,1,05,,545.4,M,,M,,");
    // Two positions arrive within one cycle, yet the count stays at five because only the newer
    // one, with 5 satellites, is passed on.
    EXPECT_EQ(deliver(withFix + withoutHdop + courseHeadingAltitude).size(), 5u);
    EXPECT_EQ(deliver("").size(), 0u);

    EXPECT_EQ(valueOf<short>(events("position").at(0), "numsats"), 5);
    // Without an HDOP there is nothing to take the reciprocal of, so the confidence is 0.
    for (const char* name : {"position", "direction", "compass", "altitude"})
        EXPECT_EQ(events(name).at(0).getConfidence(), 0) << name;
}

TEST(GPSModule, RunsAgainstTheSimulatorAndThroughItsSilence)
{
    GPSSimulator simulator;
    Rig rig(simulator.configuration(), "<Probe>" + simulator.source() + "</Probe>");
    rig.start();
    EXPECT_THAT(rig.nextEvent().getPosition(), isNear({0.2010037, 0.8398053, 1}));
    EXPECT_TRUE(waitUntil([&] { return simulator.receivedByServer().find("R 48.12 11.52") != std::string::npos; }));
    ASSERT_TRUE(waitUntil([&] { return simulator.receivedByReceiver().size() >= 512; }));
    EXPECT_THAT(simulator.receivedByReceiver(), StartsWith(repeated(GPSSimulator::correctionBlock(), 2)));

    simulator.setSilent(true);
    // Clears the events and waits again until 200 ms pass without a new one, so that events still
    // under way cannot be mistaken for fresh ones later.
    ASSERT_TRUE(waitUntil([&] {
        rig.events().clear();
        return !rig.cycleUntil([&] { return !rig.events().empty(); }, 200ms);
    }));
    simulator.setSilent(false);
    EXPECT_FLOAT_EQ(rig.nextEvent().getConfidence(), 1 / 0.9);
    EXPECT_FALSE(rig.log.contains("qv:GPSDriver"));
}

TEST(GPSModule, GivesEarthCentredPositionsOnRequest)
{
    GPSRig rig;
    rig.launch(" position_mode='ecef'");
    rig.receiver.send(withFix);
    // Metres on the WGS 84 ellipsoid for 48.1173 degrees north, 11.5167 degrees east and a height
    // of 545.4 m, to within 1 m.
    EXPECT_THAT(rig.nextEvent().getPosition(), isNear({4180484, 851795.5, 4726000}, 1));
}

TEST(GPSModule, AppendsEveryLineToTheRawLog)
{
    const std::string path = scratchPath("appended.log");
    // The mask applies to the whole process and is restored below. With 002, a file created with
    // mode 0666 ends up as 0664.
    const mode_t previousMask = umask(002);
    for (int run = 1; run <= 2; ++run) {
        GPSRig rig;
        rig.launch(attribute("logfile", path));
        rig.receiver.send("junk$PGRMZ,246,f,3*1B\r\n$invalid\n");
        // Text before the dollar sign and the newlines are left out, while the carriage return and
        // the invalid line are kept. The second run must find the first run's text still in place,
        // hence the repetition.
        const std::string expected = repeated("$PGRMZ,246,f,3*1B\r$invalid", run);
        EXPECT_TRUE(waitUntil([&] { return readFile(path) == expected; })) << readFile(path);
    }
    umask(previousMask);
    EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms(0664));
}

TEST(GPSModule, RunsOnWithoutItsRawLog)
{
    // A missing directory and an empty name both fail to open; the module reports it and goes on.
    for (const std::string& path : {scratchPath("missing/raw.log"), ""s}) {
        GPSRig rig;
        rig.launch(attribute("logfile", path));
        EXPECT_TRUE(rig.log.contains("qv:DGPSModule error opening log file " + path + "\n"));
        rig.receiver.send(withFix);
        EXPECT_EQ(valueOf<short>(rig.nextEvent(), "numsats"), 8);
    }
}

TEST(GPSModule, BuildsOneSourceOfEachKindAndOnlyWhenConfigured)
{
    for (const std::string name :
         {"GPSSource", "GPSDirectionSource", "GPSGarminCompass", "GPSGarminAltitude", "GPSInfoSource"}) {
        const std::string twice = repeated('<' + name + "/>", 2);
        EXPECT_EQ(Rig("", twice).log.count("qv:GPSModule is not initialized, cannot build " + name + " !\n"), 2);

        // The rig is never started, so the device name need not exist.
        const Rig rig("<GPSConfig dev='line' DGPSserver='127.0.0.1'/>", twice);
        EXPECT_TRUE(rig.log.contains("qv:GPSModule initialized for port line and server 127.0.0.1\n"));
        EXPECT_EQ(rig.log.count("qv:Built " + name + " node.\n"), 1);
        EXPECT_EQ(rig.log.count("qv:Only one " + name + " can be build !\n"), 1);
    }
}

TEST(GPSModule, OpensNothingWithoutASource)
{
    GPSRig rig;
    rig.launch("", "");
    rig.close();
    // A start without sources must not even try to open the receiver's line.
    EXPECT_FALSE(rig.log.contains("GPSDriver"));
}

TEST(GPSModule, ClosesRightAfterItStarts)
{
    GPSRig rig;
    rig.launch();
    for (int i = 0; i < 50; ++i) {
        // Closes at once, possibly before the module's thread has done anything. Each of the 51
        // starts, one from the launch and 50 from the loop, must still log its message.
        rig.close();
        rig.start();
    }
    rig.close();
    EXPECT_EQ(rig.log.count("qv:GPSModule started GPSDriver !\n"), 51);
}

} // namespace
} // namespace qv::test
