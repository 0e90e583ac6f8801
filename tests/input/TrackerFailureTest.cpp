/*
 * Provokes failures in tracker modules and checks how they are reported. The first test builds
 * graphs with one faulty source each, the second starts modules on devices or ports that cannot be
 * opened, and the third closes the lines under running threads. In all three the rig's log is the
 * evidence, so the message texts, with their spelling, are part of what is tested. The last two
 * also need the rig started, since the device is touched only then or later.
 */
#include "support/Files.h"
#include "support/Loopback.h"
#include "support/Pty.h"
#include "support/Rig.h"
#include "tool/Format.h"

#include <gmock/gmock.h>

#include <ctime>

namespace qv::test {
namespace {

TEST(Trackers, FaultySourcesAreRefusedWithTheirMessage)
{
    struct Case {
        const char* element;
        const char* attributes;
        const char* message;
    };
    // Most numbers clash with the sources placed before the probe in the graph below. A source of
    // type 3d is counted from 20 up, so its number 3 collides with a plain 23. The second
    // PellixSource has no number either, and both fall to 0.
    const Case cases[] = {
        {"ARTDataTrackerSource", "", "qv:Error in converting ARTDataTrackerSource number !\n"},
        {"ARTDataTrackerSource", "number='23'", "qv:Source with number 23 already exists\n"},
        {"UltraTrakSource", "number='x'", "qv:Error in converting UltratrakSource number !\n"},
        {"UltraTrakSource", "number='1'", "qv:Source with number 1 exists allready\n"},
        {"MulticastInputSource", "", "qv:Error in converting MulticastInputSource number !\n"},
        {"MulticastInputSource", "number='7'", "qv:Source with number 7 exists allready\n"},
        {"MulticastInputSource", "number='8'", "qv:MulticastInputSource number 8 is out of range 0 to 7\n"},
        {"MulticastInputSource", "number='-1'", "qv:MulticastInputSource number -1 is out of range 0 to 7\n"},
        {"FOBSource", "", "qv:FOBModule : error reading FOBSource number !\n"},
        {"FOBSource", "number='2'", "qv:FOBModule : no Bird with number 2 present\n"},
        {"FastTrakSource", "", "qv:FastTrakModule : error reading FastTrakSource number !\n"},
        {"FastTrakSource", "number='2'", "qv:FastTrakModule : number out of range 0 to 1\n"},
        {"DynaSightSource", "", "qv:Error in converting DynaSightSource target number !\n"},
        {"DynaSightSource", "target='9'", "qv:The DynaSightSource target number is out of range !\n"},
        {"DynaSightSource", "target='8'", "qv:DynaSight Source with number 8 already exists !\n"},
        {"PellixSource", "average='true'", "Source with number 0 already exists\n"},
        {"OrientationSource", "", "qv:OrientationSource already exists !\n"},
    };
    for (const auto& [element, attributes, message] : cases) {
        SCOPED_TRACE(message);
        const OutputCapture output;
        // The valid sources stand outside the probe and the faulty one alone inside it, so a probe
        // without children proves that it was refused.
        Rig rig("<FOBConfig master='1'><Bird number='1'/></FOBConfig><FastTrakConfig stations='2' type='isotrak'/>",
                "<ARTDataTrackerSource number='3' type='3d'/><UltraTrakSource number='1'/><PellixSource/>"
                "<MulticastInputSource number='7'/><DynaSightSource target='8'/><OrientationSource/>" +
                    formatText("<Probe><%s %s/></Probe>", element, attributes));
        EXPECT_EQ(rig.log.count(message), 1);
        EXPECT_EQ(rig.probe().countChildren(), 0u);
    }
}

TEST(Trackers, DeviceThatCannotBeOpenedIsReported)
{
    // Holds its port for the whole test, so that a module asking for the same one gets EADDRINUSE.
    const UdpPeer occupant;
    const std::string absent = scratchPath("absent");
    const std::string device = " device='" + absent + "'";
    const std::string birds = "<Bird number='1'" + device + "/></FOBConfig>";
    // Port 70000 lies beyond 65535, the largest UDP port, and its message is compared only up to
    // the reason. The two bird cases differ in mode: one reports the port of the master, the other
    // that of the single bird.
    const std::pair<std::string, std::string> cases[] = {
        {formatText("<UltraTrakConfig port='%d'/>", occupant.port()),
         formatText("qv:Cannot open UDP port %d: %s\n", occupant.port(), errorText(EADDRINUSE).c_str())},
        {"<UltraTrakConfig port='70000'/>", "qv:Cannot open UDP port 70000: "},
        {"<FOBConfig master='1'>" + birds, "qv:FOBModule : error opening 1 port for master 1\n"},
        {"<FOBConfig master='1' mode='multi'>" + birds, "qv:FOBModule : error opening port for 1\n"},
        {"<FastTrakConfig stations='1' type='fasttrak'" + device + "/>", "qv:FastTrakModule : error opening port\n"},
        {"<DynaSightConfig" + device + "/>", "qv:DynaSightModule: error opening port " + absent + "\n"},
        {"<OrientationConfig" + device + "/>", "qv:OrientationModule: error opening port " + absent + "\n"},
    };
    for (const auto& [configuration, message] : cases) {
        const OutputCapture output;
        // The graph asks for sources of every tracker although a case configures just one of them,
        // so the others show that this does no harm.
        Rig rig(configuration, "<Probe><UltraTrakSource number='0'/><DynaSightSource target='0'/><OrientationSource/>"
                               "<FOBSource number='1'/><FastTrakSource number='0'/></Probe>");
        rig.start();
        // The init capture gives the structured binding a name that a lambda can capture even
        // before C++20.
        EXPECT_TRUE(rig.cycleUntil([&, &expected = message] { return rig.log.contains(expected); })) << message;
        EXPECT_THAT(rig.events(), testing::IsEmpty());
    }
}

TEST(Trackers, PulledCablesCostNoProcessorTimeAndDoNotFloodTheLog)
{
    Pty lines[4];
    const OutputCapture output;
    Rig rig(formatText("<DynaSightConfig device='%s'/><OrientationConfig device='%s'/>"
                       "<FastTrakConfig device='%s' stations='1' type='fasttrak'/>"
                       "<FOBConfig master='1'><Bird number='1' device='%s'/></FOBConfig>",
                       lines[0].path().c_str(), lines[1].path().c_str(), lines[2].path().c_str(),
                       lines[3].path().c_str()),
            "<DynaSightSource target='0'/><OrientationSource/>");
    rig.start();
    // A terminal whose other end is closed reports a hang-up at once on every wait, so a thread
    // that simply tried again would spin.
    for (Pty& line : lines)
        line.close();

    // Counts the processor time of all threads in the process, but not time spent sleeping.
    const std::clock_t before = std::clock();
    // Two failed resets prove that the bird thread has kept trying during the measurement, so low
    // usage cannot come from a thread that has already given up.
    EXPECT_TRUE(waitUntil([&] {
        // Seldom, so that the test's own work does not count.
        std::this_thread::sleep_for(100ms);
        return rig.log.count("qv:FOBModule : error reseting birds -1\n") >= 2;
    }));
    EXPECT_LT(std::clock() - before, CLOCKS_PER_SEC / 4);
    // Counts line ends, and thereby the lines all modules have logged together.
    EXPECT_LT(rig.log.count("\n"), 50);

    // Closing must also work while the threads wait on dead lines; the messages below show that
    // two of them left their loops.
    for (const char* module : {"DynaSightConfig", "OrientationConfig", "FastTrakConfig", "FOBConfig"})
        rig.module(module).close();
    EXPECT_TRUE(rig.log.contains("qv:Stopping DynaSight module thread\n"));
    EXPECT_TRUE(rig.log.contains("qv:Stopping Orientation module thread\n"));
}

} // namespace
} // namespace qv::test
