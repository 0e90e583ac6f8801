/*
 * Sends UltraTrak datagrams, made by a simulator, through the whole module and through its decoder
 * alone. The module tests compare the pose that reaches the graph, with and without remapped axes,
 * and the settings the log complains about. The decoder test varies the numbers in the header and
 * the length of the data, and looks only at which stations come out.
 */
#include "input/DatagramRig.h"
#include "input/ultratrak/UltraTrakDecoder.h"
#include "simulators/UltraTrakSimulator.h"
#include "support/Events.h"

namespace qv::test {
namespace {

using testing::ElementsAre;

constexpr auto header = UltraTrakSimulator::header;

std::string record(char pair, char withinPair, float x = 1)
{
    return UltraTrakSimulator::record(pair, withinPair, x);
}

TEST(UltraTrak, StationArrivesAsAPoseAndNothingElse)
{
    const UltraTrakSimulator tracker;
    Rig rig(tracker.configuration(), "<Probe>" + tracker.source() + "</Probe>");
    rig.start();
    const Event event = rig.nextEvent();
    // Position and orientation are the only attributes of the event.
    EXPECT_EQ(event.getSize(), 2);
    EXPECT_THAT(event.getPosition(), ElementsAre(1, 2, 3));
    EXPECT_THAT(event.getOrientation(), ElementsAre(0.1f, 0.3f, -0.3f, 0.9f));

    // The module is closed first because the log is expected to hold the line about the stopping
    // thread.
    rig.module("UltraTrakConfig").close();
    // These four complaints do not stop the module, since the pose above arrived unchanged.
    EXPECT_TRUE(rig.log.contains("qv:Error parsing positionMapping !\nqv:Error parsing orientationMapping !\n"
                                 "qv:Error parsing invertPosition !\nqv:Error parsing invertOrientation!\n"));
    EXPECT_TRUE(rig.log.contains("qv:starting ultratrak module thread\nqv:Stopping thread\n"));
}

// The output axis i takes the input axis named at place i, and inversion follows by output axis.
// Position 1 2 3 under '2 0 1' becomes 3 1 2, and '0 1 0' then negates the middle value, giving 3
// -1 2. The fourth orientation value is left alone.
TEST(UltraTrak, AxesOfTheLastRecordAreMappedUnlessTheSettingIsFaulty)
{
    struct Case {
        std::string attributes;
        std::vector<float> position;
        std::vector<float> orientation;
        int complaints;
    };
    // In the second case each setting is faulty: an index of 3, two values instead of three, an
    // index of -1, and a flag of 3. A flag of 2 in the first case is accepted and inverts. A
    // refused setting leaves its axes as they came.
    const Case cases[] = {
        {"positionMapping='2 0 1' invertPosition='0 1 0' orientationMapping='1 2 0' invertOrientation='2 0 1'",
         {3, -1, 2},
         {-0.3f, -0.3f, -0.1f, 0.9f},
         0},
        {"positionMapping='1 0 3' invertPosition='1 1' orientationMapping='1 0 -1' invertOrientation='3 1 1'",
         {1, 2, 3},
         {0.1f, 0.3f, -0.3f, 0.9f},
         4},
    };
    for (const auto& [attributes, position, orientation, complaints] : cases) {
        DatagramRig rig("UltraTrakConfig " + attributes, "<Probe><UltraTrakSource number='0'/></Probe>");
        // Station 0 comes twice, and its later record with x = 1 must replace the one with 50. The
        // record with 60 belongs to station 1 and must not leak in.
        rig.transmit(header("a 0 b 3 c 0 d 1") + record('0', '1', 50) + record('0', '1') + record('0', '2', 60));
        const Event event = rig.nextEvent();
        EXPECT_EQ(event.getPosition(), position);
        EXPECT_EQ(event.getOrientation(), orientation);
        EXPECT_EQ(rig.log.count("qv:Error parsing"), complaints);
    }
}

// The header announces (b - c) / d records: (156 - 57) / 33 is 3, while 155 leaves 98 and so 2.
// With 585 it announces 16, and the length of the data decides. The extreme values need a
// difference wider than 32 bits, and a d of zero or below yields nothing.
TEST(UltraTrakDecoder, TakesTheAnnouncedRecordsThatAreThere)
{
    // A station is twice the pair plus the place within it, less one: '3' and '2' give 7, '8' and
    // '1' give 16. A pair beyond '8' or a place of '0' is skipped without ending the decoding.
    const std::string three = record('0', '1') + record('3', '2') + record('8', '1');
    const std::pair<std::string, std::vector<int>> cases[] = {
        {header("a 0 b 156 c 57 d 33") + three, {0, 7, 16}},
        {header("a 0 b 155 c 57 d 33") + three, {0, 7}},
        {header("a 0 b 585 c 57 d 33") + three.substr(0, 98), {0, 7, 16}},
        {header("a 0 b 585 c 57 d 33") + three.substr(0, 97), {0, 7}},
        {header("a 0 b 9 c 0 d 1") + record('9', '1') + record('0', '0') + record('\xB0', '1') + record('1', '1'), {2}},
        {header("a 0 b 2147483647 c -2147483648 d 1") + three, {0, 7, 16}},
        {header("a 0 b -2147483648 c 2147483647 d 1") + three, {}},
        {header("a 0 b 3 c 0 d 0") + three, {}},
        {header("a 0 b 0 c 3 d -1") + three, {}},
        {header("a 0 b 3 c 0 d") + record('1', '1'), {}},
        {"a 0 b 3 c 0 d 1", {}},
    };
    // One decoder serves all cases, so records left over from an earlier datagram would show up in
    // a later one.
    UltraTrakDecoder decoder;
    for (const auto& [datagram, expected] : cases) {
        std::vector<int> stations;
        for (const UltraTrakDecoder::Record& decoded : decoder.decode(asBytes(datagram)))
            stations.push_back(decoded.station);
        EXPECT_EQ(stations, expected) << datagram.substr(0, 40) << datagram.size();
    }
}

} // namespace
} // namespace qv::test
