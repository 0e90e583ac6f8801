/*
 * Checks the path of a tracker's text frames from the UDP port through the parser to the sources
 * in the graph. The upper tests send whole datagrams to a running module and look at the emitted
 * events, including those for a lost body. The lower ones call the parser directly with
 * well-formed and broken frames. A parser is kept across frames there on purpose, because records,
 * counts and memory carried over from an earlier frame are what could go wrong.
 */
#include "input/DatagramRig.h"
#include "input/art/ARTDataTrackerChomp.h"
#include "simulators/ARTSimulator.h"
#include "support/Allocations.h"
#include "support/Events.h"

namespace qv::test {
namespace {

using testing::ElementsAre;

// Sine and cosine of 45 degrees, the components of a quaternion for a turn by 90 degrees.
constexpr float half = 0.70710678f;

// A body with quality 1, position 1 2 3, zero angles and the identity as its rotation matrix.
std::string body(int id)
{
    return " [" + std::to_string(id) + " 1.000][1 2 3 0 0 0][1 0 0 0 1 0 0 0 1]";
}

// Records outlive the frame that brought them, so those not seen in the last frame have to be
// filtered out. The expected lists are in ascending order of id, whatever the order in the frame.
std::vector<int> validBodies(ARTDataTrackerChomp& parser)
{
    std::vector<int> ids;
    for (const auto& [id, record] : parser.getBodyRecords())
        if (record.valid)
            ids.push_back(id);
    return ids;
}

TEST(ARTDataTracker, AllFourKindsOfRecordReachTheirSources)
{
    const ARTSimulator tracker;
    Rig rig(tracker.configuration(), "<Probe name='body'>" + tracker.source() + "</Probe>" + R"(
        <Probe name='marker'><ARTDataTrackerSource number='19' type='3d'/></Probe>
        <Probe name='fly'><ARTDataTrackerSource number='3' type='fly'/></Probe>
        <Probe name='pen'><ARTDataTrackerSource number='1' type='pen'/></Probe>
        <Probe name='beyond'><ARTDataTrackerSource number='2147483647' type='pen'/></Probe>)");
    // Before the start each source emits one event without attributes. It gives the time to
    // compare with later, and it remains the single event of the source whose number no record can
    // reach.
    rig.cycle();
    ASSERT_EQ(rig.events("body").size(), 1u);
    EXPECT_EQ(rig.events("body")[0].getSize(), 0);
    rig.start();

    const Event tracked = rig.nextEvent("body");
    EXPECT_THAT(tracked.getPosition(), ElementsAre(326.848f, -187.216f, 109.503f));
    EXPECT_THAT(tracked.getOrientation(), isNear({0, 0, half, half}));
    EXPECT_EQ(tracked.getConfidence(), 0.5f);
    EXPECT_GT(tracked.time, rig.events("body")[0].time);
    EXPECT_FALSE(tracked.hasAttribute("button"));

    // All kinds of record come in the same frame, so these events are there once the body's has
    // arrived.
    const Event& marker = rig.events("marker").back();
    EXPECT_THAT(marker.getPosition(), ElementsAre(1, 2, 3));
    EXPECT_FALSE(marker.hasAttribute("orientation"));

    const Event& flystick = rig.events("fly").back();
    EXPECT_THAT(flystick.getPosition(), ElementsAre(4, 5, 6));
    EXPECT_THAT(flystick.getOrientation(), isNear({half, 0, 0, half}));
    EXPECT_EQ(flystick.getButton(), 1);

    const Event& pen = rig.events("pen").back();
    EXPECT_THAT(pen.getPosition(), ElementsAre(7, 8, 9));
    EXPECT_THAT(pen.getOrientation(), isNear({0, half, 0, half}));
    EXPECT_EQ(pen.getButton(), 2);

    EXPECT_EQ(rig.events("beyond").size(), 1u);
    // Flysticks are counted from 40 up, which turns number 3 into 43.
    EXPECT_TRUE(rig.log.contains("qv:Built ARTDataTrackerSource node. Number: 43\n"));
}

TEST(ARTDataTracker, LostBodyIsReportedOnceWithItsLastPose)
{
    DatagramRig rig("ARTDataTrackerConfig", "<Probe name='0'><ARTDataTrackerSource number='0'/></Probe>"
                                            "<Probe name='1'><ARTDataTrackerSource number='1'/></Probe>");
    // Takes the initial events out of the way, so that nextEvent() below returns tracked ones.
    rig.cycle();
    rig.transmit("fr 1\r\n6d 2" + body(0) + body(1) + "\r\n");
    const Event seen = rig.nextEvent("0");
    // Body 0 is missing from both frames but reported lost after the first one only: initial, seen
    // and lost make three events. Waiting for body 1 ensures that a frame has been processed
    // before the next is sent.
    for (int frame = 0; frame < 2; ++frame) {
        rig.transmit("fr 2\r\n6d 1" + body(1) + "\r\n");
        rig.nextEvent("1");
    }
    ASSERT_EQ(rig.events("0").size(), 3u);
    const Event& lost = rig.events("0").back();
    EXPECT_EQ(lost.getConfidence(), 0);
    EXPECT_EQ(lost.getPosition(), seen.getPosition());
    EXPECT_EQ(lost.time, seen.time);

    // A frame must begin with its number. This one begins with a time stamp, so it is rejected and
    // body 1 counts as lost although it is listed.
    rig.transmit("ts 1.0\r\nfr 3\r\n6d 1" + body(1) + "\r\n");
    EXPECT_EQ(rig.nextEvent("1").getConfidence(), 0);
    EXPECT_TRUE(rig.log.contains("qv:Error receiving correct Data!!! [#001]\n"
                                 "qv:Check if Format in ARTTracker Software is set to ASCII !!!\n"));
}

TEST(ARTDataTracker, OverlongFrameGivesTheRecordsThatFitAndOneWarning)
{
    DatagramRig rig("ARTDataTrackerConfig", "<Probe name='0'><ARTDataTrackerSource number='0'/></Probe>"
                                            "<Probe name='1'><ARTDataTrackerSource number='1'/></Probe>");
    rig.cycle();
    const std::string end = "\r\n6d 2" + body(0);
    for (int frame = 0; frame < 2; ++frame) {
        // The padding makes body 0 end exactly at byte 2252: four bytes for the frame number, the
        // spaces, then the 6d line up to there. Body 1 lies wholly behind the cut.
        rig.transmit("fr 1" + std::string(2252 - 4 - end.size(), ' ') + end + body(1) + "\r\n");
        EXPECT_EQ(rig.nextEvent("0").getConfidence(), 0.5f);
    }
    EXPECT_EQ(rig.events("1").back().getConfidence(), 0);
    EXPECT_EQ(rig.log.count("cut at 2252 bytes"), 1);
}

TEST(ARTDataTrackerChomp, RecordsBeforeADeviationCount)
{
    // Body 9 on a later line tells whether the parser went on after what came before.
    const std::string more = "\r\n6d 1" + body(9) + "\r\n";
    // Text after the announced number of bodies is skipped and the next line is read, hence 1 and
    // 9. A line with fewer bodies than announced, or with a malformed one, ends the parsing:
    // bodies already read stay valid, but 9 is not reached. Signs, exponents and tabs are
    // accepted, while nan, a wrong grouping or a missing bracket spoil the record.
    const std::pair<std::string, std::vector<int>> cases[] = {
        {"6d 0\r\n", {}},
        {"6d 2" + body(1) + body(-2) + "\n", {-2, 1}},
        {"6di 1 [0 1][x]\r\n\r\n6d 1" + body(1) + " trailing" + more, {1, 9}},
        {"6d 1 [1 +1][1e2\t2  3 0 0 0][1 0 0 0 1 0 0 0 1]", {1}},
        {"6d 2" + body(1) + more, {1}},
        {"6d 2000000000" + body(1), {1}},
        {"6d 2" + body(1) + " [2 1][1 2 x 0 0 0][1 0 0 0 1 0 0 0 1]" + more, {1}},
        {"6d 2" + body(1) + " [2 1][1 2 nan 0 0 0][1 0 0 0 1 0 0 0 1]", {1}},
        {"6d 2" + body(1) + " [2 1][1 2 3][0 0 0][1 0 0 0 1 0 0 0 1]", {1}},
        {"6d 2" + body(1) + " [2 1][1 2 3 0 0 0][1 0 0 0 1 0 0 0 0.9", {1}},
        {"6d many" + more, {}},
    };
    ARTDataTrackerChomp parser;
    for (const auto& [text, ids] : cases) {
        parser.chomp("fr 1\r\n" + text);
        EXPECT_EQ(validBodies(parser), ids) << text;
    }
}

TEST(ARTDataTrackerChomp, CountsAreThoseOfTheLastFrame)
{
    ARTDataTrackerChomp parser;
    const auto counts = [&] {
        return std::vector{parser.getFrameNumber(),       parser.getNumberOfCalibratedBodies(),
                           parser.getNumberOfBodies(),    parser.getNumberOfMarkers(),
                           parser.getNumberOfFlysticks(), parser.getNumberOfMeasuretargets()};
    };
    parser.chomp(ARTSimulator::frame);
    EXPECT_THAT(counts(), ElementsAre(21753, 2, 1, 2, 1, 1));
    // This frame does not mention calibrated bodies, so their number stays 2, while the kinds it
    // leaves out fall to 0.
    parser.chomp("fr 7\r\n3d 1 [5 0.25][1 2 3]\r\n");
    EXPECT_THAT(counts(), ElementsAre(7, 2, 0, 1, 0, 0));

    const LogCapture log;
    parser.dump();
    EXPECT_TRUE(log.contains("qv:#### No Valid DATA for this Body ####"));
    EXPECT_TRUE(log.contains("quality: 0.25"));
}

TEST(ARTDataTrackerChomp, EverNewIdsCostNeitherMemoryNorAllocations)
{
    ARTDataTrackerChomp parser;
    std::size_t allocations = 0;
    for (int id = 100; id < 1100; ++id) {
        // Every frame brings two ids not seen before, 2000 in all, around the constant body 0. The
        // text is built outside the measured call.
        const std::string frame = "fr 1\r\n6d 3" + body(id) + body(0) + body(-id) + "\r\n";
        const std::size_t made = allocationsDuring([&] { parser.chomp(frame); });
        // The first hundred frames may allocate until the storage has reached its lasting size.
        allocations += id > 200 ? made : 0;
        ASSERT_THAT(validBodies(parser), ElementsAre(-id, 0, id));
    }
    EXPECT_EQ(allocations, 0u);
    // Fewer than 100 records after so many ids means that old ones are given up or reused.
    EXPECT_LT(parser.getBodyRecords().size(), 100u);
}

} // namespace
} // namespace qv::test
