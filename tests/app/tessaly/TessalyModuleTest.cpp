/*
 * Runs the tracking module against a simulated device on a serial line and checks the dialogue in
 * both directions. Loading the graph sends the set-up commands; after start() the module sends
 * triggers and the answers become events of the probes, one probe for each body. Tests script
 * single answers with answerNext(), which must happen before the command in question is sent, and
 * then wait for positions to arrive. Errors that end the program are tested in a separate process.
 */
#include "simulators/TessalySimulator.h"
#include "support/Events.h"
#include "support/Program.h"
#include "support/Rig.h"

#include <set>

namespace qv::test {
namespace {

using namespace testing;

// A bare line end asks the device for a measurement, whose answer holds the records of the bodies.
constexpr char trigger[] = "\n";
constexpr auto record = &TessalySimulator::record;

class TessalyModuleTest : public Test {
protected:
    /// Tracks both bodies. Their initial events are passed on before the device is asked.
    void start()
    {
        rig.load(device.configuration(), "<Probe name='0'><TessalySource number='0' tool='wand'/></Probe>"
                                         "<Probe name='1'><TessalySource number='0x1' tool='pen 2'/></Probe>");
        // This cycle comes before rig.start(), so the first event of each probe is the initial one
        // and the later ones come from the device.
        rig.cycle();
        rig.start();
    }

    /// Waits until the body is at that x, and answers every x that the device has reported for it.
    std::set<float> placesOf(const std::string& probe, float last)
    {
        const std::vector<Event>& events = rig.events(probe);
        // Relies on the initial event, since back() needs a list that is not empty. The positions
        // are small whole numbers, which a float holds exactly, so they can be compared with ==.
        EXPECT_TRUE(rig.cycleUntil([&] { return events.back().getPosition()[0] == last; }));
        std::set<float> places;
        // Leaves out the initial event, whose position does not come from the device.
        for (const Event& event : std::span(events).subspan(1))
            places.insert(event.getPosition()[0]);
        return places;
    }

    void close() { rig.module("TessalyConfig").close(); }

    OutputCapture output;
    TessalySimulator device;
    Rig rig;
};

TEST_F(TessalyModuleTest, SetsTheDeviceUpAndReportsItsBodies)
{
    device.setBody(1, {.position = {-1.5, 2, 3}, .u = {0, 1, 0}, .v = {-1, 0, 0}, .button = true});
    start();
    EXPECT_EQ(rig.events("0").size(), 1u);
    const termios settings = device.line().settings();
    EXPECT_EQ(settings.c_cflag, B9600 | CS8 | CLOCAL | CREAD);
    EXPECT_EQ(settings.c_iflag, IGNPAR);

    // Waiting for body 1 twice means that the device has answered at least two triggers.
    const Event event = rig.nextEvent("1");
    EXPECT_THAT(event.getPosition(), isNear({-1.5, 2, 3}));
    EXPECT_THAT(event.getOrientation(), isNear({0, 0, 0.707107, 0.707107}));
    EXPECT_EQ(event.getButton(), 1);
    EXPECT_GT(rig.nextEvent("1").time, event.time);
    EXPECT_THAT(rig.events("0").back().getPosition(), isNear({1, 20, 300}));
    EXPECT_EQ(rig.events("0").back().getButton(), 0);
    // Ends the dialogue before the recorded commands are read.
    close();

    std::string sent;
    for (const std::string& command : device.commands())
        sent += command;
    // After the general set-up each source sends its own tool and formats. The two empty lines at
    // the end are the first two triggers.
    EXPECT_THAT(sent, StartsWith("I1 \nA0 \nUMM\nTC 0\nTC 1\nO0\nB0 \nOB \"%2x \"\n"
                                 "TC 0 wand \nOP1 0\nOP 0 \"<%9.3f %9.3f %9.3f %5x \"\n"
                                 "OU 0 \"%9.6f %9.6f %9.6f \"\nOV 0 \"%9.6f %9.6f %9.6f>\"\n"
                                 "TC 1 pen 2 \nOP1 1\nOP 1 \"<%9.3f %9.3f %9.3f %5x \"\n"
                                 "OU 1 \"%9.6f %9.6f %9.6f \"\nOV 1 \"%9.6f %9.6f %9.6f>\"\n\n\n"));
    const std::string& path = device.line().path();
    EXPECT_THAT(output.text(),
                AllOf(StartsWith("serial: " + path + "\nport: " + path +
                                 "\nOkay: Tessaly port open for connection\nSending: I1 \n\nGot: OK\n"),
                      HasSubstr("Got: OK\nOkay: Connection with tessaly is established!\nSending: TC 0 wand \n"),
                      EndsWith("Got: OK\nBuilt TessalySource node. Number: 1\n")));
}

TEST_F(TessalyModuleTest, TracksFourBodiesAtMostAndByDefault)
{
    const std::string port = "<TessalyConfig serial_port='" + device.line().path() + "' ";
    // The first Rig gets an answer far longer than a line should be. Only 1007 of its characters
    // are printed, and the set-up goes on.
    device.answerNext("I1", std::string(2000, 'x') + '\r');
    // Each Rig is a temporary that is gone at the end of its statement, so the next one finds the
    // port free.
    for (const char* maxbodies : {"/>", "maxbodies='many'/>", "maxbodies='9'/>"})
        Rig(port + maxbodies, "");
    // Body 3 is the last of the four, and each of the three rigs asks for it once: 3 * 4 = 12
    // commands in all. Only the number 9 causes a notice; a missing or unreadable number is
    // replaced silently by this check.
    EXPECT_EQ(device.count("TC 3\n"), 3);
    EXPECT_EQ(device.count("TC"), 12);
    EXPECT_EQ(output.count("Notice: maxbodies 9 is taken as 4.\n"), 1);
    EXPECT_TRUE(output.contains("Got: " + std::string(1007, 'x') + '\n'));
}

TEST_F(TessalyModuleTest, RefusesSourcesThatItCannotTellApartOrSetUp)
{
    rig.load(device.configuration(), "<Probe><TessalySource/><TessalySource number='0'/><TessalySource number='0'/>"
                                     "<TessalySource number='7'/><TessalySource number='-1'/></Probe>");
    EXPECT_EQ(rig.probe().countChildren(), 3u);
    EXPECT_EQ(device.count("OP1 0"), 2);
    EXPECT_TRUE(output.contains("Error in converting TessalySource number !\n"));
    EXPECT_TRUE(output.contains("Source with number 0 exists allready\n"));

    // Bodies that the device does not report get their initial event only.
    rig.cycle();
    rig.start();
    rig.nextEvent();
    // Three sources each have their initial event, and body 0 adds its first report.
    EXPECT_EQ(rig.events().size(), 4u);

    Rig unconfigured("", "<Probe><TessalySource number='2'/></Probe>");
    EXPECT_EQ(unconfigured.probe().countChildren(), 0u);
    EXPECT_TRUE(output.contains("TessalySource 2 needs a TessalyConfig element\n"));
}

TEST_F(TessalyModuleTest, InvalidRecordsAreReportedAndSkipped)
{
    const std::string stray = record({.position = {9, 9, 9}});
    // One character less makes 99. The printed length leaves out the button, the space and the
    // bracket, hence 95; the 50 characters sent below count as 46 in the same way.
    const std::string shortened = std::string(stray).erase(4, 1);
    device.setBody(0, {.position = {9, 9, 9}, .status = 0x1011});
    // The first answer holds a record of the wrong length and one with an unreadable number. The
    // second breaks off inside a record, so the module has to give up waiting and trigger again.
    // All of them carry the place 9, which must not reach a probe.
    device.answerNext(trigger, shortened + std::string(stray).replace(20, 1, "?"));
    device.answerNext(trigger, shortened + stray.substr(0, 50));
    start();

    EXPECT_THAT(placesOf("1", 2), ElementsAre(2));
    // The status 0x1011 marks body 0 as invalid, so its probe keeps nothing but the initial event.
    EXPECT_EQ(rig.events("0").size(), 1u);
    EXPECT_TRUE(output.contains("length: 95\nNotice: Not the correct string length\nNotice: " + shortened.substr(4) +
                                "\nNotice: Not the correct number of items.\n"));
    EXPECT_TRUE(output.contains("Notice: 3> Too long waiting for finding last character from serial port\n"
                                "length: 46\n"));
}

TEST_F(TessalyModuleTest, LostOrLateRecordsNeverMoveAnotherBody)
{
    // The first answer lacks body 0. Body 1's record comes again, ahead of the answer to the second trigger.
    const std::string first = record({.position = {1, 0, 0}});
    const std::string second = record({.position = {2, 0, 0}});
    device.answerNext(trigger, second);
    device.answerNext(trigger, second + first + second);
    start();
    // Counting records from the start of each answer would give body 0 the place 2. Each set has a
    // single member, so no such event came through, not even for one cycle.
    EXPECT_THAT(placesOf("0", 1), ElementsAre(1));
    EXPECT_THAT(placesOf("1", 2), ElementsAre(2));
}

TEST_F(TessalyModuleTest, SilentDeviceIsTriggeredAgainWithoutUsingTheProcessor)
{
    // The first trigger gets no answer. Body 0 can arrive at its place only if the module triggers
    // again by itself.
    device.answerNext(trigger, "");
    start();
    EXPECT_TRUE(staysIdle());
    EXPECT_THAT(placesOf("0", 1), ElementsAre(1));

    device.setSilent(true);
    const int triggers = device.count(trigger);
    // A further trigger shows that the module has waited in vain and is still running, so close()
    // is tested while the device is silent. The silence itself is not worth a notice.
    ASSERT_TRUE(waitUntil([&] { return device.count(trigger) > triggers; }));
    close();
    EXPECT_FALSE(output.contains("Notice"));
}

void expectFatalEnd(Program& program, const std::string& lastOutput)
{
    // The program has to end first; until then its output may still grow and the comparison of the
    // end would be too early.
    EXPECT_EQ(program.wait(), 255);
    EXPECT_THAT(program.output(), EndsWith(lastOutput));
}

TEST(TessalyProgram, UnusablePortEndsIt)
{
    Program absent({writeConfiguration("<TessalyConfig/>", "")});
    expectFatalEnd(absent, "Fatal error: Cannot open serial port.\n");
    // /dev/null can be opened but is no terminal, so the failure comes one step later, when the
    // port's settings are read or set.
    Program noTerminal({writeConfiguration("<TessalyConfig serial_port='/dev/null'/>", "")});
    expectFatalEnd(noTerminal, "Notice: Inappropriate ioctl for device\n"
                               "Fatal error: Error setting port properties status.\n");
}

TEST(TessalyProgram, UnansweredCommandEndsIt)
{
    TessalySimulator device;
    // The answer has text but no line end, so it does not count as one.
    device.answerNext("UMM", "no line end");
    Program program({writeConfiguration(device.configuration(), "")});
    expectFatalEnd(program, "Sending: UMM\n\nFatal error: No answer from tessaly.\n");
}

TEST(TessalyProgram, PulledCableEndsIt)
{
    // The cable is pulled once during the set-up and once while measuring, and the two phases
    // report the error in different words.
    const std::pair<const char*, const char*> cases[] = {{"UMM", "EIO\nFatal error: read() error\n"},
                                                         {trigger, "Fatal error: Input/output error\n"}};
    for (const auto& [command, lastOutput] : cases) {
        TessalySimulator device;
        // The empty answer keeps the program waiting for this command, so the cable is pulled
        // before it can go on to the next.
        device.answerNext(command, "");
        Program program({writeConfiguration(device.configuration() + "<TimeConfig sleep='1'/>", device.source())});
        ASSERT_TRUE(waitUntil([&, start = command] { return device.count(start) > 0; }));
        device.pullCable();
        expectFatalEnd(program, lastOutput);
    }
}

} // namespace
} // namespace qv::test
