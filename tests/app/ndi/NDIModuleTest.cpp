/*
 * Tests the module from the scene graph down to the commands on the serial line, and back up from
 * tracking replies to events. On start it sets up the line, gives each plugged-in tool a port
 * handle, matches tools to sources by identifier and begins to track; closing reverses this. While
 * tracking, a thread talks to the device, and tools that come or go make it stop, renew its ports
 * and start again. The NDIModuleTest cases run inside the test process; the NDIProgram cases run
 * the whole program and check its exit status and messages.
 */
#include "ndi/NDIModule.h"

#include "Thrown.h"
#include "simulators/NDISimulator.h"
#include "support/Events.h"
#include "support/Files.h"
#include "support/Program.h"
#include "support/Rig.h"

namespace qv::test {
namespace {

using namespace testing;

/// A source under a probe of the same name.
std::string probed(const std::string& toolID, const std::string& element = "AuroraSource")
{
    return "<Probe name='" + toolID + "'><" + element + " toolID='" + toolID + "'/></Probe>";
}

/// A record at x hundredths of a millimetre.
std::string recordAt(const std::string& x, const std::string& portStatus = "00000031")
{
    // The quaternion 1, 0, 0, 0 comes first, so the tool is not rotated. With the usual multiplier
    // an x of +100000 gives the position 1, in metres.
    return "+10000+00000+00000+00000" + x + "+000000+000000+00000" + portStatus + "00000001";
}

/// What the device has received besides tracking requests, without the line ends and the first so many.
std::vector<std::string> setupCommands(const NDISimulator& device, std::size_t skipped = 0)
{
    std::vector<std::string> commands = device.commands();
    // Tracking requests come in numbers that depend on timing, and have to go before the
    // comparison. They go before the skipping too, so a count taken from an earlier result of this
    // function fits.
    std::erase(commands, "TX 0001\r");
    commands.erase(commands.begin(), commands.begin() + skipped);
    for (std::string& command : commands)
        command.pop_back();
    return commands;
}

class NDIModuleTest : public Test {
protected:
    // The multipliers are static, and a test with Polaris sources leaves them at millimetres for
    // the tests after it.
    ~NDIModuleTest() override { NDICommands::setMultipliers(10000, 100000); }

    void start(const std::string& graph = probed("PROBE"))
    {
        rig.load(device.configuration(), graph);
        rig.start();
    }

    /// The first event that the condition holds for.
    Event eventWhere(auto condition)
    {
        // Events in the pipeline may still carry the state before a change, so those that do not
        // fit are passed over until the time is up.
        const Deadline deadline = patience;
        while (!deadline.hasPassed())
            if (const Event event = rig.nextEvent("PROBE"); condition(event))
                return event;
        throw std::runtime_error("no such event came");
    }

    NDIModule& module() { return rig.module<NDIModule>("NDIConfig"); }

    OutputCapture output;
    // The tools get the handles 0A and 0B in this order.
    NDISimulator device{{"PROBE", "OTHER 01"}};
    // Last, so that it is destroyed before the device it talks to.
    Rig rig;
};

TEST_F(NDIModuleTest, TracksTheConfiguredToolsAndStopsInOrder)
{
    // A port that fails to initialize does not stop the setup: its PHINF still follows.
    device.answerNext("PINIT 0B", device.framed("ERROR13"));
    start(probed("PROBE") + probed("ABSENT"));
    EXPECT_TRUE(device.line().waitForSpeed(B9600));
    // No hardware handshake.
    EXPECT_EQ(device.line().settings().c_cflag & CRTSCTS, 0u);
    EXPECT_TRUE(module().isTracking());
    EXPECT_THAT(module().getVersion(), StartsWith("Firmware 0"));

    const Event event = rig.nextEvent("PROBE");
    // In metres: +123456 is divided by 100000.
    EXPECT_THAT(event.getPosition(), isNear({-0.01234, 0.05678, 1.23456}));
    // The device sends the scalar part first; an event has it last.
    EXPECT_THAT(event.getOrientation(), isNear({0, 0.7071, 0, 0.7071}));
    EXPECT_EQ(event.getConfidence(), 1);
    EXPECT_GT(rig.nextEvent("PROBE").time, event.time);

    module().close();
    // A second close does nothing, as the single TSTOP in the list below shows.
    module().close();
    EXPECT_FALSE(module().isTracking());
    EXPECT_THAT(rig.events("ABSENT"), IsEmpty());
    // 0B is never enabled, because no source wants OTHER 01. PHSR 01 comes only after TSTOP, to
    // find handles that are to be freed.
    EXPECT_THAT(setupCommands(device),
                ElementsAre("INIT ", "SSTAT 0007", "VER 0", "VER 4", "PHSR 02", "PINIT 0A", "PHINF 0A0001", "PENA 0AD",
                            "PSOUT 0ANNN", "PINIT 0B", "PHINF 0B0001", "TSTART ", "TSTOP ", "PHSR 01"));
    EXPECT_THAT(output.text(), MatchesRegex("\rNDI Initialize\n"
                                            "\rBuilt AuroraSource for PROBE\n\rBuilt AuroraSource for ABSENT\n"
                                            "\rNDIModule Initialize Ports\n"
                                            "\rThe ToolID is: PROBE for 0A\n\rThe ToolID is: OTHER 01 for 0B\n"
                                            "\rNode nameID: OTHER 01 was NOT found\n"
                                            "\rNDIModule Start Tracking\n ready to enter tracking mode\n ready to go \n"
                                            "\rNDIModule Framerate [0-9.]+\n"));
}

TEST_F(NDIModuleTest, UploadsAWirelessToolAndReportsMillimetres)
{
    std::string definition;
    // Falling from 255, the bytes include those above 127, which a signed char would extend to
    // more than two hexadecimal digits.
    for (int i = 0; i < 600; ++i)
        definition += static_cast<char>(255 - i);
    const std::string path = writeFile("tool.rom", definition);
    // 0x03c0 is 960, the start of the last block of 64 bytes. Its refusal must not keep the tool
    // from being used.
    device.answerNext("PVWR 0C03c0", device.framed("ERROR1E"));
    start(probed("PROBE") + "<Probe><PolarisSource toolID='WIRELESS' type='wireless' sROMFile='" + path +
          "'/></Probe>");

    // The same raw values as in metres, times 1000.
    EXPECT_THAT(rig.nextEvent().getPosition(), isNear({-12.34, 56.78, 1234.56}));
    // 600 bytes are filled up with zeros to 960; the refused block does not count as uploaded.
    EXPECT_EQ(device.uploaded(), definition + std::string(360, '\0'));
    EXPECT_EQ(device.count("PHRQ *********1****\r"), 1);
    EXPECT_EQ(device.count("PVWR 0C0000fffefd"), 1);
    // Sent once, so this error is not retried; 128 digits are 64 bytes.
    EXPECT_EQ(device.count("PVWR 0C03c0" + std::string(128, '0') + '\r'), 1);
    EXPECT_EQ(device.count("PSOUT"), 0);
    EXPECT_TRUE(output.contains("Using SROM file: " + path + "\n\rBuilt PolarisSource for WIRELESS\n"));
}

TEST_F(NDIModuleTest, FeedsTheLastSourceOfEachToolInTheOrderOfTheIdentifiers)
{
    // Puts OTHER 01 at x = 1, to tell its event from that of PROBE.
    device.setRecord("0B", recordAt("+100000"));
    // PROBE has two sources, and only the later one is fed. The Ref is no third source but the
    // same node again, so its probe gets the event too.
    start("<Probe name='displaced'><AuroraSource toolID='PROBE'/></Probe>"
          "<Probe><AuroraSource DEF='probe' toolID='PROBE'/><AuroraSource toolID='OTHER 01'/></Probe>"
          "<Probe name='reference'><Ref USE='probe'/></Probe>");
    rig.nextEvent("reference");
    EXPECT_THAT(rig.events("displaced"), IsEmpty());
    ASSERT_EQ(rig.events().size(), 2u);
    // OTHER 01 comes before PROBE by name, although PROBE has the lower port handle.
    EXPECT_EQ(rig.events()[0].getPosition()[0], 1);
}

TEST_F(NDIModuleTest, DoubtfulAndLostToolsHaveNoConfidence)
{
    start();
    const auto isSure = [](const Event& event) { return event.getConfidence() == 1; };
    // Goes back to a sure event at x = 1 first. Otherwise the doubtful event of the previous case
    // could be taken for that of the new one.
    const auto lose = [&](const std::string& record) {
        device.setRecord("0A", recordAt("+100000"));
        eventWhere([&](const Event& event) { return isSure(event) && event.getPosition()[0] == 1; });
        device.setRecord("0A", record);
        return eventWhere(std::not_fn(isSure));
    };

    // 0x31 with 0x40, 0x80 or 0x200 added. The position is still passed on, but with confidence 0.
    for (const char* portStatus : {"00000071", "000000B1", "00000231"})
        EXPECT_EQ(lose(recordAt("+200000", portStatus)).getPosition()[0], 2) << portStatus;
    for (const char* record : {"MISSING000000310000001A", "DISABLED"}) {
        const Event lost = lose(record);
        // A lost tool stays where it was last seen, and its time stands still as well.
        EXPECT_EQ(lost.getPosition()[0], 1) << record;
        EXPECT_EQ(rig.nextEvent("PROBE").time, lost.time) << record;
    }

    const OutputCapture errors(STDERR_FILENO);
    // Interference in the system status makes a tool doubtful although its own port status is
    // fine.
    device.setSystemStatus(2);
    device.setRecord("0A", recordAt("+300000"));
    EXPECT_EQ(eventWhere([](const Event& event) { return event.getPosition()[0] == 3; }).getConfidence(), 0);
}

TEST_F(NDIModuleTest, ToolsComeAndGoWhileTracking)
{
    start(probed("PROBE") + probed("LATE"));
    // Taken before the tool is plugged in, to leave out the commands of the first start.
    const std::size_t before = setupCommands(device).size();
    device.plugIn("LATE");
    rig.nextEvent("LATE");
    device.pullOut("0A");
    // The first start, the one after plugging in and the one after pulling out.
    ASSERT_TRUE(waitUntil([&] { return device.count("TSTART") == 3; }));
    // The new tool gets 0C, as 0A and 0B are in use. The pulled one is freed with PHF before the
    // search for new ports, and the remaining tools are not set up again.
    EXPECT_THAT(setupCommands(device, before),
                ElementsAre("TSTOP ", "PHSR 01", "PHSR 02", "PINIT 0C", "PHINF 0C0001", "PENA 0CD", "PSOUT 0CNNN",
                            "TSTART ", "TSTOP ", "PHSR 01", "PHF 0A", "PHSR 02", "TSTART "));
    rig.cycle();
    rig.nextEvent("LATE");
}

TEST_F(NDIModuleTest, TransientErrorsNeverEndTracking)
{
    // Ten bad answers in a row, more than the retries of an ordinary command would bear.
    for (int i = 0; i < 10; ++i)
        device.answerNext("TX", i % 2 ? "garbage\r" : device.framed("ERRORF1"));
    start(probed("PROBE") + probed("LATE"));
    rig.nextEvent("PROBE");

    // Not even when they outlast the retries while the ports are set up again.
    for (int i = 0; i < 6; ++i)
        device.answerNext("PHSR 02", "garbage\r");
    device.plugIn("LATE");
    EXPECT_EQ(rig.nextEvent("LATE").getConfidence(), 1);
}

TEST_F(NDIModuleTest, SurvivesThreeTimeOutsInARowWithoutUsingTheProcessor)
{
    // The answer to the fourth request starts the count afresh.
    for (const std::string& answer : {std::string(), {}, {}, device.framed("000000"), {}})
        device.answerNext("TX", answer);
    start();
    EXPECT_TRUE(staysIdle());
    rig.nextEvent("PROBE");
    // The first five requests bring no record, so an event needs a sixth.
    EXPECT_GE(device.count("TX"), 6);
}

TEST_F(NDIModuleTest, CloseWhileARequestIsUnderWayStillStopsInOrder)
{
    // The reply is still on its way when close is called. Close has to let it arrive first, or it
    // would be read as the answer to TSTOP and reported as unexpected.
    device.answerNext("TX", device.framed("000000"), 200ms);
    start();
    ASSERT_TRUE(waitUntil([&] { return device.count("TX") > 0; }));
    EXPECT_EQ(thrownBy([&] { module().close(); }), "");
    EXPECT_FALSE(output.contains("reply"));
    EXPECT_EQ(device.commands().back(), "PHSR 01\r");
}

TEST_F(NDIModuleTest, CloseGivesUpOnASilentDevice)
{
    start();
    device.setSilent(true);
    // Counted after the device fell silent, so the request awaited next gets no answer.
    const int before = device.count("TX");
    ASSERT_TRUE(waitUntil([&] { return device.count("TX") > before; }));
    EXPECT_EQ(thrownBy([&] { module().close(); }), "Command timed out.Stop tracking failed.");
    EXPECT_EQ(output.count("Command timed out.\n"), 1);
    // The failed close still counts as closed, and a second one neither waits nor throws.
    EXPECT_EQ(thrownBy([&] { module().close(); }), "");
}

TEST_F(NDIModuleTest, PulledCableIsReportedOnce)
{
    start();
    rig.nextEvent("PROBE");
    device.pullCable();
    ASSERT_TRUE(rig.cycleUntil([&] { return rig.log.contains("is gone"); }));
    // The tracking thread must not spin on a line that is gone.
    EXPECT_TRUE(staysIdle());
    EXPECT_THAT(thrownBy([&] { module().close(); }), StartsWith("CRC error"));
    EXPECT_EQ(rig.log.count("is gone"), 1);
}

TEST_F(NDIModuleTest, WithoutItsConfigurationOnlyWiredSourcesAreBuilt)
{
    // A wireless tool needs its definition uploaded to the device, so it is refused here, while a
    // wired source is built and merely gets no data.
    rig.load("", "<Probe><PolarisSource toolID='A'/><PolarisSource toolID='B' type='wireless'/></Probe>");
    rig.start();
    rig.cycle();
    module().close();
    EXPECT_EQ(rig.probe().countChildren(), 1u);
    EXPECT_EQ(output.text(),
              "\rBuilt PolarisSource for A\nThe wireless PolarisSource for B needs an NDIConfig element\n");
}

TEST(NDIProgram, DeviceThatCannotBeOpenedEndsIt)
{
    const std::string error =
        "NDICommands: Unable to initialize the Aurora/Polaris.Failed to intialized communication interface.\n";
    Program program({writeConfiguration("<NDIConfig/>", "")});
    EXPECT_EQ(program.wait(), 1);
    EXPECT_THAT(program.output(), EndsWith(" error: " + error));
    EXPECT_THAT(program.errors(), EndsWith(error));
}

TEST(NDIProgram, ErrorsBeforeTrackingEndIt)
{
    const std::string wireless = "<PolarisSource type='wireless' sROMFile='";
    // The reply is queued for the command. The name none matches no command, so there the error
    // comes from the graph alone.
    const struct {
        std::string command, reply, graph, error;
    } cases[] = {
        {"SSTAT", "000100", "",
         "NDICommands: One or more Aurora/Polaris processors failed the status check: code = '000100'."
         "Failed to intialized communication interface."},
        {"none", "", wireless + "absent.rom'/>", "SROM file not found"},
        {"none", "", wireless + ".'/>", "SROM file not found"},
        {"none", "", "<AuroraSource toolID='TWIN'/>",
         "NDIModuleMultiple nodes with the same identifier, 'TWIN', were found connected to the tracker."},
        {"TSTART", "ERROR08", "", "NDICommands: Invalid port specified.Start tracking failed."},
    };
    for (const auto& [command, reply, graph, error] : cases) {
        // Two tools with one identifier are an error only if a source asks for it: the TSTART case
        // gets past them.
        NDISimulator device({"TWIN", "TWIN"});
        device.answerNext(command, device.framed(reply));
        Program program({writeConfiguration(device.configuration(), graph)});
        EXPECT_EQ(program.wait(), 1) << error;
        EXPECT_THAT(program.errors(), EndsWith(error + '\n'));
        // Tracking never began, so there is nothing to stop.
        EXPECT_EQ(device.count("TSTOP"), 0);
    }
}

TEST(NDIProgram, TrackingErrorEndsItAfterTheOrderlyStop)
{
    NDISimulator device;
    Program program({writeConfiguration(device.configuration() + "<TimeConfig sleep='1'/>", device.source())});
    // The error must strike during tracking, not during the setup.
    ASSERT_TRUE(waitUntil([&] { return device.count("TX") > 0; }));
    // Bit 0 is the synchronization error, which no retry can cure.
    device.setSystemStatus(1);

    const std::string error =
        "NDICommands: Internal Aurora/Polaris synchronization error. Reset required.Failure during tracking.";
    EXPECT_EQ(program.wait(), 1);
    EXPECT_THAT(program.output(), EndsWith(error + " unknown reason\n"));
    EXPECT_THAT(program.errors(), EndsWith(error + '\n'));
    // The device still answers, so it is stopped properly before the program ends.
    EXPECT_EQ(device.count("TSTOP"), 1);
}

TEST(NDIProgram, FourthTimeOutEndsItWithTheLaterModulesClosed)
{
    NDISimulator device;
    Program program(
        {writeConfiguration(device.configuration() + "<TimeConfig sleep='1' display='true'/>", device.source())});
    ASSERT_TRUE(waitUntil([&] { return device.count("TX") > 0; }));
    // The device answers nothing from here on, so the time-outs come in a row and the stop at the
    // end fails too.
    device.setSilent(true);

    EXPECT_EQ(program.wait(), 1);
    EXPECT_THAT(program.output(), HasSubstr("Command timed out.Failure during tracking. time out 4\n"));
    // The frame rate that display='true' asks for must appear between the two errors, so the
    // failed tracking does not prevent it and the failed stop comes after it.
    EXPECT_THAT(program.errors(), ContainsRegex("Command timed out.Failure during tracking.\n.*Framerate.*"
                                                "Command timed out.Stop tracking failed.\n"));
}

TEST(NDIProgram, FailedStopAfterTheLoopEndsItWithStatusOne)
{
    NDISimulator device;
    // PHSR 01 is sent only while stopping, so setup and TSTOP succeed and the silence strikes
    // after them.
    device.answerNext("PHSR 01", "");
    // A source without a file ends the loop in its first cycle.
    Program program({writeConfiguration(device.configuration(), device.source() + "<PlayerSource/>")});

    EXPECT_EQ(program.wait(), 1);
    EXPECT_THAT(program.errors(), EndsWith("Command timed out.Stop tracking failed.\n"));
    // The failure is reported once, although the program closes down because of it.
    EXPECT_EQ(occurrences(program.errors(), "Stop tracking failed."), 1);
    EXPECT_EQ(device.count("TSTOP"), 1);
}

} // namespace
} // namespace qv::test
