#include "input/DatagramRig.h"
#include "simulators/MulticastInputSimulator.h"
#include "support/Events.h"
#include "support/Program.h"

namespace qv::test {
namespace {

using Sender = MulticastInputSimulator;

TEST(MulticastInput, StationArrivesAfterAnEmptyFirstEvent)
{
    const MulticastInputSimulator sender;
    Rig rig(sender.configuration(), "<Probe>" + sender.source() + "</Probe>");
    EXPECT_EQ(rig.nextEvent().getSize(), 0);
    rig.start();
    const Event event = rig.nextEvent();
    EXPECT_THAT(event.getPosition(), isNear({1, 2, 3}));
    EXPECT_THAT(event.getOrientation(), isNear({-0.353553f, 0.612372f, 0.612372f, 0.353553f}));
    EXPECT_EQ(event.getConfidence(), 0.75f);
}

TEST(MulticastInput, StationKeepsItsRecordUntilItIsReportedUnseen)
{
    DatagramRig rig("MulticastInputConfig", "<Probe name='0'><MulticastInputSource number='0'/></Probe>"
                                            "<Probe name='2'><MulticastInputSource number='2'/></Probe>");
    rig.cycle();
    for (const std::vector<std::uint16_t>& validity :
         {std::vector<std::uint16_t>(8, 1), {1}, {1, 1, 2}, {1, 1, 0}, {1, 0, 1}}) {
        rig.transmit(Sender::datagram(validity));
        rig.nextEvent("0");
    }
    std::vector<float> confidences;
    for (const Event& event : rig.events("2"))
        confidences.push_back(event.getConfidence());
    EXPECT_THAT(confidences, testing::ElementsAre(1, 0.75f, 0.75f, 0, 0.75f));
}

TEST(MulticastInput, WrongSizeOrVersionEndsTheProcess)
{
    const std::pair<std::string, std::string> cases[] = {
        {Sender::datagram({1, 1}).substr(0, 73),
         "version 1 numberOfStations 2 flags 5\nnetwork packet size is 73 instead of 74\nEXIT."},
        {Sender::datagram(std::vector<std::uint16_t>(9, 1)), "size is 294 instead of 312\nEXIT."},
        {Sender::datagram({1}).substr(0, 3), "size is 3 instead of 6\nEXIT."},
        {Sender::datagram({1}, 2), "received wrong version 2 instead of 1. EXIT.\n"},
    };
    for (const auto& [datagram, message] : cases) {
        const std::uint16_t port = reservePort();
        Program program(
            {writeConfiguration("<TimeConfig sleep='10'/><MulticastInputConfig port='" + std::to_string(port) + "'/>",
                                "<MulticastInputSource number='0'/>")});
        ASSERT_TRUE(waitForUdpPort(port));
        UdpPeer().sendTo(port, datagram);
        EXPECT_EQ(program.wait(), 1);
        EXPECT_THAT(program.output(), testing::HasSubstr(message));
    }
}

} // namespace
} // namespace qv::test
