/*
 * Sends events through multicast sinks and sources, between two programs, to a plain socket and
 * within one rig. The helpers build the graph elements, and their number is 1 throughout, so only
 * group, interface and port can keep the streams apart. Event times serve as labels: a feed named
 * by one letter sends that letter's code as its time. One test alters the routes of the network it
 * runs in and puts them back.
 */
#include "network/Wire.h"
#include "support/Loopback.h"
#include "support/OwnNetwork.h"

#include <arpa/inet.h>

namespace qv::test {
namespace {

using Multicast = OwnNetworkTest;

std::string group(const std::string& address)
{
    // Ends with a space so that further attributes can be appended directly.
    return "mode='multicast' port='12346' multicast-address='" + address + "' ";
}

std::string sink(const std::string& attributes, const std::string& feed)
{
    return "<NetworkSink number='1' " + attributes + "><Feed name='" + feed + "'/></NetworkSink>";
}

std::string source(const std::string& address, const std::string& probe)
{
    return "<Probe name='" + probe + "'><NetworkSource number='1' " + group(address) + "/></Probe>";
}

TEST_F(Multicast, TwoProgramsExchangeEvents)
{
    EXPECT_TRUE(programsExchangeEvents(group("239.1.1.1"), group("239.1.1.1")));
}

// Sinks "a" and "c" name no interface and share a datagram with two records; "b" names one and
// gets its own. Since b's event is sent before c's, the grouping cannot come from the order of
// sending.
TEST_F(Multicast, APlainSocketGetsADatagramForEachInterface)
{
    UdpPeer listener(12346);
    // Membership belongs to the interface, so the listener gets the group's datagrams without
    // joining itself. Closing this socket would end the membership, hence it lives as long as the
    // test.
    const FileDescriptor member(socket(AF_INET, SOCK_DGRAM, 0));
    const ip_mreq request{{inet_addr("239.1.1.1")}, {htonl(INADDR_LOOPBACK)}};
    ASSERT_EQ(setsockopt(member.get(), IPPROTO_IP, IP_ADD_MEMBERSHIP, &request, sizeof request), 0);

    Rig rig("", sink(group("239.1.1.1") + "name='n'", "a") + sink(group("239.1.1.1") + "interface='127.0.0.1'", "b") +
                    sink(group("239.1.1.1"), "c"));
    rig.start();
    for (const char* feed : {"a", "b", "c"})
        rig.send(eventAt(*feed), feed);
    rig.cycle();
    EXPECT_EQ(listener.receive(), datagram(1, 2, record(1, stamp('a'), "n") + record(1, stamp('c'))));
    EXPECT_EQ(listener.receive(), datagram(1, 1, record(1, stamp('b'))));
}

// Both groups use the same port and station, so an event that crossed over would raise the counts
// above ten or bring the wrong time, 98 instead of 97 for "a".
TEST_F(Multicast, GroupsOnOnePortStayApart)
{
    Rig rig("", sink(group("239.1.1.1"), "a") + sink(group("239.1.1.2"), "b") + source("239.1.1.1", "a") +
                    source("239.1.1.2", "b"));
    rig.start();
    for (int round = 0; round < 10; ++round)
        for (const char* name : {"a", "b"}) {
            rig.send(eventAt(*name), name);
            EXPECT_EQ(rig.nextEvent(name).time, *name);
        }
    EXPECT_EQ(rig.events("a").size(), 10u);
    EXPECT_EQ(rig.events("b").size(), 10u);
}

TEST_F(Multicast, FaultsAreLoggedOnceAndTheRestRunsOn)
{
    // Without a route, only a sender that names its interface can send.
    ASSERT_EQ(std::system("ip route del 224.0.0.0/4"), 0);
    // Restores the route even if the test ends early, and is declared before the rig so that the
    // rig is gone by then.
    const struct RouteBack {
        ~RouteBack() { EXPECT_EQ(std::system("ip route add 224.0.0.0/4 dev lo"), 0); }
    } routeBack;
    Rig rig("", sink(group(""), "unresolved") + sink(group("239.1.1.2"), "unrouted") +
                    sink(group("239.1.1.1") + "interface='lo'", "sound") + source("", "unresolved") +
                    source("127.0.0.1", "no group") + source("239.1.1.1", "sound"));
    rig.start();
    for (int time = 1; time <= 3; ++time) {
        for (const char* feed : {"unresolved", "unrouted", "sound"})
            rig.send(eventAt(time), feed);
        EXPECT_EQ(rig.nextEvent("sound").time, time);
    }
    // One complaint comes from the sink and one from the source that share the unresolvable
    // address. Three rounds of sending must not add to them, nor to the counts below.
    EXPECT_EQ(rig.log.count("cannot resolve"), 2);
    EXPECT_EQ(rig.log.count("cannot join the group 127.0.0.1:12346"), 1);
    EXPECT_EQ(rig.log.count("qv:NetworkSinkModule : Error sending packet for 239.1.1.2:12346\n"), 1);
}

} // namespace
} // namespace qv::test
