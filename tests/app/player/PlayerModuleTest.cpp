/*
 * Plays a recording of timed events through the graph and checks the pauses between them, then
 * runs the whole program with a source that names no file. Both tests compare printed text, so the
 * first creates its output capture before the rig, whose loading already prints.
 */
#include "core/OSUtils.h"
#include "support/Files.h"
#include "support/Program.h"
#include "support/Rig.h"

#include <gmock/gmock.h>

namespace qv::test {
namespace {

TEST(Player, PausesForTheRecordedGaps)
{
    // The gaps are 250.7, 0, -350.7, -900, 5000 and 20. They print 250, 0, 0, 0, nothing for the
    // step away from time 0, and 20, so a clock that runs backwards costs no pause.
    const std::vector<double> times{1000, 1250.7, 1250.7, 900, 0, 5000, 5020};
    std::string recording;
    for (const double time : times)
        recording += formatText("%d {%f-0<0:}\n", static_cast<int>(time), time);
    const OutputCapture output;
    Rig rig("", "<Probe><PlayerSource file='" + writeFile("recording", recording) +
                    "'/></Probe>"
                    "<PlayerSource file='" +
                    scratchPath("missing") + "'/>");

    const double begun = OSUtils::currentTime();
    std::vector<double> played;
    while (played.size() < times.size()) {
        ASSERT_EQ(rig.cycle(), 0);
        // at() throws unless every cycle has added an event.
        played.push_back(rig.events().at(played.size()).time);
    }
    // The pauses add up to 250 + 20.
    EXPECT_GE(OSUtils::currentTime() - begun, 270);
    EXPECT_EQ(played, times);
    EXPECT_EQ(rig.cycle(), 0);
    EXPECT_EQ(rig.events().size(), times.size());
    EXPECT_EQ(output.text(), "Build PlayerSource node\nBuild PlayerSource node\n"
                             "slept: 250\nslept: 0\nslept: 0\nslept: 0\nslept: 20\n");
}

TEST(Player, ASourceWithoutAFileEndsTheProgramBeforeItsFirstCycle)
{
    Program program({writeConfiguration("", "<PlayerSource/><FileSink file='out.txt'><TestSource/></FileSink>")});
    EXPECT_EQ(program.wait(), 0);
    EXPECT_THAT(program.output(),
                testing::HasSubstr("PlayerSource: you must specify file\nAborting...\nBuild PlayerSource node\n"));
    EXPECT_EQ(readFile(scratchPath("out.txt")), "");
}

} // namespace
} // namespace qv::test
