/*
 * Runs small graphs with test sources one cycle at a time and checks in which cycles events
 * appear, what they carry and how far noise moves them. The rig collects the events of the probe
 * around the sources, and the tests read them in the order of emission. A counter shared by all
 * sources outlives a rig, so the noise test measures it relative to its first event.
 */
#include "core/MathUtils.h"
#include "support/Events.h"
#include "support/Rig.h"

namespace qv::test {
namespace {

TEST(TestModule, SourcesEmitOnTheirCycles)
{
    // The pattern has one character per cycle. With frequency 3 and offset 1 the events fall in
    // cycles 2 and 5, where cycle plus offset is divisible by 3. The largest int as offset is odd,
    // so with frequency 2 it acts like 1, although adding the cycle to it exceeds an int.
    const struct {
        const char* attributes;
        const char* pattern;
    } cases[] = {
        {"", "xxxxxxx"},
        {"frequency='3'", "x..x..x"},
        {"frequency='0x3' offset='1'", "..x..x."},
        {"frequency='0'", "xxxxxxx"},
        {"frequency='2' offset='2147483647'", ".x.x.x."},
    };
    for (const auto& [attributes, pattern] : cases) {
        Rig rig("", std::string("<Probe><TestSource ") + attributes + "/></Probe>");
        std::string emitted;
        for (int cycle = 0; cycle < 7; ++cycle) {
            rig.events().clear();
            rig.cycle();
            emitted += rig.events().empty() ? '.' : 'x';
        }
        EXPECT_EQ(emitted, pattern) << attributes;
    }
}

TEST(TestModule, EmitsTheConfiguredEventStampedAnew)
{
    // A missing third coordinate becomes 0, the orientation is not normalised, 010 is read as
    // decimal 10, and the unreadable confidence gives 1.
    Rig rig("", R"(<Probe><TestSource position="1 2" orientation="0 0 2 2" button="010" confidence="x"/></Probe>)");
    const double before = Event().time;
    const Event event = rig.nextEvent();
    EXPECT_EQ(event.getSize(), 4);
    EXPECT_THAT(event.getPosition(), isNear({1, 2, 0}));
    EXPECT_THAT(event.getOrientation(), isNear({0, 0, 2, 2}));
    EXPECT_EQ(event.getButton(), 10);
    EXPECT_EQ(event.getConfidence(), 1);
    EXPECT_GE(event.time, before);
}

TEST(TestModule, NoiseStaysNearTheEventAndSourcesShareOneCounter)
{
    Rig rig("", R"(<Probe><TestSource position="1 2 3" noise="0.1"/><TestSource noise="1.01"/></Probe>)");
    for (int cycle = 0; cycle < 50; ++cycle)
        rig.cycle();

    const std::vector<Event>& events = rig.events();
    EXPECT_NE(events[0].getPosition(), events[2].getPosition());
    // The counter belongs to the process, so earlier tests may have moved it on.
    const int first = valueOf<int>(events[0], "intAttr");
    // Two sources emit in each of the 50 cycles, so even indices belong to the first and odd ones
    // to the second.
    for (int i = 0; i < 100; ++i) {
        const Event& event = events[i];
        const int count = first + i + 1;
        EXPECT_EQ(valueOf<int>(event, "intAttr"), count - 1);
        EXPECT_EQ(valueOf<char>(event, "chrAttr"), count % 92 + 33);
        EXPECT_EQ(valueOf<double>(event, "dblAttr"), count / 7.3);
        EXPECT_EQ(event.getButton(), count % 16);
        EXPECT_NEAR(MathUtils::dot(event.getOrientation(), event.getOrientation(), 4), 1, 1e-6);
        if (i % 2 == 0) {
            // Noise of 0.1 spreads over both directions, at most 0.05 each way; the rest is room
            // for rounding.
            EXPECT_THAT(event.getPosition(), isNear({1, 2, 3}, 0.0501f));
            EXPECT_NEAR(event.getConfidence(), 0, 0.0501);
        } else {
            EXPECT_LT(event.getOrientation()[3], 0);
        }
    }
}

} // namespace
} // namespace qv::test
