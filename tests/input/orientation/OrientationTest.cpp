#include "input/orientation/OrientationDecoder.h"
#include "simulators/OrientationSimulator.h"
#include "support/Events.h"
#include "support/Rig.h"

namespace qv::test {
namespace {

TEST(OrientationSensor, AnglesArriveAsTheyWereSent)
{
    const OrientationSimulator sensor;
    const OutputCapture output;
    Rig rig(sensor.configuration(), "<Probe>" + sensor.source() + "</Probe>");
    rig.start();
    // The port may have been opened in the middle of a line.
    rig.nextEvent();
    const Event event = rig.nextEvent();
    EXPECT_EQ(event.getSize(), 3);
    EXPECT_THAT(event.getOrientation(), testing::ElementsAre(12.5f, -3, 4.25f, 1));
    EXPECT_THAT(event.getPosition(), testing::ElementsAre(0, 0, 0));
    EXPECT_EQ(event.getConfidence(), 1);
    EXPECT_TRUE(sensor.line().waitForSpeed(B19200));
    EXPECT_TRUE(output.contains("\n port opened \n"));
}

TEST(OrientationSensor, OnlyWholeLinesCountAndTheLastOfAReadWins)
{
    Pty line;
    Rig rig("<OrientationConfig device='" + line.path() + "'/>", "<Probe><OrientationSource/></Probe>");
    rig.start();
    ASSERT_TRUE(line.waitForSpeed(B19200));
    const auto headingIs = [&](float heading) {
        return !rig.events().empty() && rig.events().back().getOrientation()[0] == heading;
    };

    line.send("\n1,2,3\n4,5,6\n7,8");
    ASSERT_TRUE(rig.cycleUntil([&] { return headingIs(4); }));
    EXPECT_FALSE(rig.cycleUntil([&] { return headingIs(7); }, 200ms));
    line.send(",9\n");
    ASSERT_TRUE(rig.cycleUntil([&] { return headingIs(7); }));
    EXPECT_THAT(rig.events().back().getOrientation(), testing::ElementsAre(7, 8, 9, 1));
}

TEST(OrientationSensor, WithoutASourceThePortStaysClosed)
{
    const Pty line;
    const OutputCapture output;
    Rig rig("<OrientationConfig device='" + line.path() + "'/>", "");
    rig.start();
    rig.cycle();
    rig.cycle();
    EXPECT_EQ(output.text(), "targets emptytargets empty");
}

TEST(OrientationDecoder, OnlyAWholeLineMakesAReading)
{
    using Angles = OrientationDecoder::Angles;
    const std::pair<std::string, std::vector<Angles>> cases[] = {
        {"12.5,-3.0,4.25", {}},
        {"1,2,3\n4, 5, 6\r\n7,8,9\r", {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}},
        {"junk\n1,2,3\n\n4,x,6\n7;8;9\n", {{0, 0, 0}, {1, 2, 3}, {1, 2, 3}, {4, 2, 3}, {7, 2, 3}}},
        {"1,2,3\n" + std::string(100'000, ' ') + "4,5,6\n7,8,9\n", {{1, 2, 3}, {1, 2, 3}, {7, 8, 9}}},
    };
    for (const auto& [text, expected] : cases) {
        OrientationDecoder decoder;
        std::vector<Angles> readings;
        for (const char byte : text)
            if (const auto angles = decoder.feed(byte))
                readings.push_back(*angles);
        EXPECT_EQ(readings, expected) << text.substr(0, 40);
    }
}

} // namespace
} // namespace qv::test
