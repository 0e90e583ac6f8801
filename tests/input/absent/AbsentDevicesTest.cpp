/*
 * Configures devices that are not there and checks that everything else goes on. The same
 * configuration and sources serve both tests: the first runs the real program as a separate
 * process and reads its output, the second builds the graph inside the test and counts what is
 * left of it.
 */
#include "support/Files.h"
#include "support/Program.h"
#include "support/Rig.h"

#include <gmock/gmock.h>

namespace qv::test {
namespace {

using testing::HasSubstr;

const std::string configuration = R"(
    <TimeConfig sleep="1"/>
    <InterSenseConfig><InterSenseTracker id="head" comport="1"/><InterSenseTracker id="wand"/></InterSenseConfig>
    <XSensConfig/>
    <ParButtonConfig/>
    <SpeechRecoConfig language="english">
      <SpeechCommandSet id="m"><SpeechCommand id="1" name="open" weight="0.5"/></SpeechCommandSet>
    </SpeechRecoConfig>)";

// These tests use the machine's real port layer, so the address must stay one that no port has.
const std::string sources = R"(
    <InterSenseSource id="head" station="0"/>
    <XSensSource comport="2"/>
    <ParButtonSource dev="0x10000"/>
    <SpeechRecoSource set="m" name="menu"/>)";

TEST(AbsentDevices, TheProgramSaysWhatIsMissingAndRunsOn)
{
    const std::string documentType = "<!DOCTYPE Quorvane SYSTEM '" QV_SOURCE_DIR "/data/quorvane.dtd'>";
    Program program({writeFile("absent.xml", documentType + "<Quorvane><configuration>" + configuration +
                                                 "</configuration>" + sources + "</Quorvane>")});
    // Once the main loop has begun, the messages about configuration and graph have been written,
    // so the checks below need not wait.
    ASSERT_TRUE(program.waitForOutput("Starting mainloop !")) << program.errors();

    // Two trackers are configured, yet the missing library is reported once.
    EXPECT_EQ(occurrences(program.output(), "Could not load isense.dll\n"), 1);
    for (const char* message :
         {"qv:Failed to open tracker head\n", "qv:Failed to open tracker wand\n", "qv:No tracker head configured !\n",
          "XSens MT COM server is not available", "cannot use port 0x10000", "SpeechModule has no recogniser"})
        EXPECT_THAT(program.errors(), HasSubstr(message));
    EXPECT_TRUE(program.isRunning());
}

TEST(AbsentDevices, TheRestOfTheGraphRuns)
{
    Rig rig(configuration, "<Probe>" + sources + "<TestSource/></Probe>");
    // Three of the five sources are refused for want of their device. The speech source is built
    // even without a recogniser.
    EXPECT_EQ(rig.probe().countChildren(), 2u) << "the speech source and the test source";
    rig.start();
    for (int cycle = 0; cycle < 5; ++cycle)
        rig.cycle();
    // One event per cycle comes from the test source, so the speech source adds none.
    EXPECT_EQ(rig.events().size(), 5u);
    rig.context.close();
}

} // namespace
} // namespace qv::test
