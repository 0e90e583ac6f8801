/*
 * Tests the FastTrak module from its configuration to its events, and its byte decoder alone. The
 * module tests start a Rig against a simulated tracker or a bare Pty, cycle until events arrive,
 * and compare the bytes that the line received with the expected set-up dialogue. The decoder test
 * feeds FastTrakDecoder byte by byte through outcomes(), which condenses the results into a short
 * string. Sources count stations from 0 while records on the line count from 1, so a record of
 * station 2 belongs to source 1.
 */
#include "input/fasttrak/FastTrakDecoder.h"
#include "simulators/FastTrakSimulator.h"
#include "support/Events.h"
#include "support/Program.h"
#include "support/Rig.h"

namespace qv::test {
namespace {

using testing::StartsWith;
using Kind = FastTrakDecoder::Kind;

constexpr auto fastrakRecord = FastTrakSimulator::fastrakRecord;
constexpr auto isotrakRecord = FastTrakSimulator::isotrakRecord;

// Probes '1' and 'again' share station 1, so that the tests can check that one reading reaches
// both sources.
constexpr char twoStations[] = "<Probe name='0'><FastTrakSource number='0'/></Probe>"
                               "<Probe name='1'><FastTrakSource number='1'/></Probe>"
                               "<Probe name='again'><FastTrakSource number='1'/></Probe>";

TEST(FastTrak, FastrakIsSetUpStreamsAndIsSetUpAgainAfterSilence)
{
    FastTrakSimulator tracker;
    // The raw string hands the module a backslash and a letter for each escape. The bytes expected
    // below show that \r becomes a carriage return while \n goes out as it was written.
    Rig rig(tracker.configuration(R"(hemisphere='0,0,1' reference-frame='1,2,3' init-string='x\r\ry\n\r')"),
            twoStations);
    rig.start();
    const Event event = rig.nextEvent("again");
    EXPECT_THAT(event.getPosition(), isNear({0.02f, -40.96f, 2}));
    EXPECT_THAT(event.getOrientation(), isNear({0.25f, -0.25f, -1, 0.5f}));
    EXPECT_EQ(rig.events("1").size(), rig.events("again").size());
    EXPECT_GT(rig.nextEvent("again").time, event.time);
    EXPECT_NEAR(rig.nextEvent("0").getPosition()[0], 0.01f, 1e-6f);
    EXPECT_THAT(tracker.line().received(), StartsWith("\rP\rc\rx\r\ry\\n\r"
                                                      "H1,0,0,1\rR1\rA1,1,2,3\rO1,18,20\r"
                                                      "H2,0,0,1\rR2\rA2,1,2,3\rO2,18,20\ru\rC\r"));
    EXPECT_TRUE(tracker.line().pty.waitForSpeed(B115200));
    EXPECT_TRUE(tracker.line().pty.settings().c_cflag & CRTSCTS);

    tracker.setSilent(true);
    // Two dots after the message show that the tracker stayed silent for more than one ping of the
    // new set-up, so the module has to keep trying.
    ASSERT_TRUE(rig.cycleUntil([&] {
        return rig.log.contains("qv:FastTrakModule: no data received.\n"
                                "qv:FastTrakModule: trying to reinitialize tracker ...\nqv:pinging tracker..");
    }));
    tracker.setSilent(false);
    // u and C close a set-up, so their second occurrence means that the repeated set-up ran to its
    // end.
    ASSERT_TRUE(rig.cycleUntil([&] { return occurrences(tracker.line().received(), "u\rC\r") > 1; }));
    rig.nextEvent("0");
}

TEST(FastTrak, IsotrakIsSetUpAndReportsItsButton)
{
    const FastTrakSimulator tracker(true);
    Rig rig(tracker.configuration(), twoStations);
    rig.start();
    // The first event may hold only the button.
    rig.nextEvent("again");
    const Event event = rig.nextEvent("again");
    EXPECT_THAT(event.getPosition(), isNear({0.02f, -40.96f, 2.0001f}));
    EXPECT_THAT(event.getOrientation(), isNear({0.25f, -0.25f, -1, 0.5f}));
    EXPECT_EQ(event.getButton(), 1);
    EXPECT_EQ(rig.nextEvent("0").getButton(), 0);
    // Without the attributes, H and A go out with nothing after the comma. O2,11,1 is the same for
    // both stations, unlike the numbered O commands of the Fastrak.
    EXPECT_THAT(tracker.line().received(), StartsWith("P\rc\rH1,\rR1\rA1,\rO2,11,1\rH2,\rR2\rA2,\rO2,11,1\ru\rC\r"));
}

TEST(FastTrak, WrongAnswersAndJunkLeadToANewSetUpWhichCloseEnds)
{
    Pty line;
    Rig rig("<FastTrakConfig type='isotrak' stations='2' device='" + line.path() + "'/>", twoStations);
    rig.start();
    // Five wrong answers use up the first attempt, which logs five dots and gives up. The sixth P
    // already belongs to the next attempt, and the 0 in its answer lets that one go on.
    for (const char* answer : {"?", "?", "?", "?", "?", "?0"}) {
        ASSERT_EQ(line.receive(1), "P");
        line.send(answer);
    }
    ASSERT_THAT(line.receiveUntil("u\rC\r"), StartsWith("\rc\r"));
    EXPECT_TRUE(rig.log.contains("qv:pinging tracker.....\nqv:FastTrakModule : can't ping tracker\n"));

    // Three bytes are enough for a button event; the pose that would follow is never sent.
    line.send("02@");
    EXPECT_EQ(rig.nextEvent("1").getButton(), 1);
    // A fresh Isotrak decoder stays quiet for 512 stray bytes, as the table below shows. Here the
    // unfinished record before them helps to exceed the limit.
    line.send(std::string(512, '?'));
    ASSERT_EQ(line.receive(1), "P");
    EXPECT_TRUE(rig.log.contains("qv:FastTrakModule: too much junk received.\n"));

    // The module is now waiting for an answer to the ping. Closing must end that wait without a
    // second failure message, so the count stays at the one from the first attempt.
    rig.module("FastTrakConfig").close();
    EXPECT_EQ(rig.log.count("can't ping"), 1);
}

TEST(FastTrak, FaultyConfigurationEndsTheProcess)
{
    const std::pair<std::string, std::string> cases[] = {
        {"type='isotrak'", "qv:FastTrakModule : can't read attribute\"stations\"\n"},
        {"type='isotrak' stations='0'", "qv:FastTrakModule : attribute \"stations\" invalid\n"},
        {"type='fastrak' stations='1'", "qv:FastTrakModule : unknown trackertype fastrak\n"},
    };
    for (const auto& [attributes, message] : cases) {
        // A separate process is needed because the faulty configuration ends the whole program,
        // which would take the test runner with it.
        Program program({writeConfiguration("<FastTrakConfig " + attributes + "/>", "")});
        EXPECT_EQ(program.wait(), 255);
        EXPECT_THAT(program.errors(), testing::HasSubstr(message));
    }
}

/// The station's digit for a pose, + and - for a button pressed and released, and J for junk.
std::string outcomes(Kind kind, std::string_view bytes)
{
    FastTrakDecoder decoder(kind, 2);
    std::string text;
    for (const char byte : bytes) {
        const FastTrakDecoder::Outcome outcome = decoder.feed(byte);
        if (outcome == FastTrakDecoder::Outcome::Pose)
            text += std::to_string(decoder.reading().station);
        else if (outcome == FastTrakDecoder::Outcome::Button)
            text += decoder.reading().button ? '+' : '-';
        else if (outcome == FastTrakDecoder::Outcome::Junk)
            text += 'J';
    }
    return text;
}

TEST(FastTrakDecoder, DropsBrokenRecordsAndCountsJunk)
{
    const std::string binary = fastrakRecord(2);
    const std::string text = isotrakRecord(1, ' ');
    // Only stations 1 and 2 exist, so records of 3 and 0 are dropped and a record of 1 gives the
    // digit 0. A cut record is lost, and decoding resumes with a later whole one. A good record
    // clears the junk count: 111 and 128 stray bytes around one stay silent, while 129 in a row
    // are reported for a Fastrak and 513 for an Isotrak. In Isotrak records @ is a press, * a
    // release, a space neither, and ? spoils the record, which makes +1, 0, -1 and nothing.
    const std::tuple<Kind, std::string, std::string> cases[] = {
        {Kind::Fastrak, fastrakRecord(3) + fastrakRecord(0) + fastrakRecord(1), "0"},
        {Kind::Fastrak, binary.substr(0, 9) + binary + binary, "1"},
        {Kind::Fastrak, "02 " + binary.substr(4) + "?" + binary, "1"},
        {Kind::Fastrak, "02@" + binary.substr(3), ""},
        {Kind::Fastrak, std::string(111, '?') + binary + std::string(128, '?'), "1"},
        {Kind::Fastrak, std::string(129, '?') + binary, "J1"},
        {Kind::Isotrak, isotrakRecord(2, '@') + text + isotrakRecord(2, '*') + isotrakRecord(2, '?'), "+10-1"},
        {Kind::Isotrak, text.substr(0, 52) + "?\r\n" + text, "0"},
        // Begins at the "01 " within the z value.
        {Kind::Isotrak, text.substr(20) + text + text, "00"},
        {Kind::Isotrak, std::string(512, '?'), ""},
        {Kind::Isotrak, std::string(513, '?'), "J"},
    };
    for (const auto& [kind, bytes, expected] : cases)
        EXPECT_EQ(outcomes(kind, bytes), expected) << testing::PrintToString(bytes);
}

} // namespace
} // namespace qv::test
