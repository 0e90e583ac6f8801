#include "core/OSUtils.h"
#include "support/Rig.h"

#include <gmock/gmock.h>

namespace qv::test {
namespace {

TEST(TimeModule, TenCyclesTakeAtLeastTheirTime)
{
    // A schedule may run up to 10 ms ahead. A rate of 0.001 would take hours if it were obeyed.
    const struct {
        const char* settings;
        double leastMs;
    } cases[] = {
        {"sleep='0x10' rate='0.001'", 160}, {"sleep='x'", 10}, {"sleep=' ' rate='0.001'", 0},
        {"sleep='' rate='50'", 190},        {"rate='x'", 90},
    };
    for (const auto& [settings, leastMs] : cases) {
        Rig rig(std::string("<TimeConfig ") + settings + "/>", "");
        const double before = OSUtils::currentTime();
        rig.start();
        for (int cycle = 0; cycle < 10; ++cycle)
            EXPECT_EQ(rig.cycle(), 0);
        EXPECT_GE(OSUtils::currentTime() - before, leastMs) << settings;
        rig.module("TimeConfig").close();
        EXPECT_FALSE(rig.log.contains("Framerate"));
    }
}

TEST(TimeModule, ARateKeepsItsScheduleAfterASlowCycle)
{
    // At 50 cycles a second, cycle n is due 20 n ms after the start.
    Rig rig("<TimeConfig rate='50'/>", "");
    rig.start();
    rig.cycle();
    // A slow cycle, after which the cycles due at 40, 60 and 80 ms are late and do not wait.
    OSUtils::sleep(100);
    const double before = OSUtils::currentTime();
    for (int cycle = 0; cycle < 3; ++cycle)
        rig.cycle();
    // Sleeping one period in each cycle would take 60 ms.
    EXPECT_LT(OSUtils::currentTime() - before, 40);
}

TEST(TimeModule, ReportsTheCyclesPerSecond)
{
    Rig rig("<TimeConfig sleep='10' display='true'/>", "");
    const double before = OSUtils::currentTime();
    rig.start();
    for (int cycle = 0; cycle < 5; ++cycle)
        rig.cycle();
    rig.module("TimeConfig").close();
    const double slowest = 5000 / (OSUtils::currentTime() - before);

    const std::string log = rig.log.text();
    const std::string label = "qv:Framerate ";
    ASSERT_THAT(log, testing::HasSubstr(label));
    EXPECT_THAT(std::stod(log.substr(log.find(label) + label.size())),
                testing::AllOf(testing::Ge(slowest), testing::Le(100)));
}

} // namespace
} // namespace qv::test
