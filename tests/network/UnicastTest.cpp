/*
 * Tests the unicast sink and source by playing the other end with plain UDP sockets. A receiver
 * subscribes with "P" and leaves with "L"; the sink then sends its subscribers one datagram per
 * cycle with the stations that changed. As datagrams arrive asynchronously, the fixtures use event
 * times as markers to tell when a request has been served. The last tests cover refused elements
 * and whole programs.
 */
#include "network/Wire.h"
#include "support/Allocations.h"
#include "support/Events.h"
#include "support/Loopback.h"

namespace qv::test {
namespace {

using namespace std::string_literals;

std::string unicast(std::uint16_t port)
{
    // The trailing space lets callers append further attributes.
    return "mode='unicast' port='" + std::to_string(port) + "' ";
}

std::string fromServer(std::uint16_t port)
{
    return unicast(port) + "address='127.0.0.1' ";
}

// Runs three sinks on one port, as stations 3, -1 and 16, and subscribes one client before each
// test. Only the sink fed by "a" sits in a probe.
class UnicastSink : public testing::Test {
protected:
    void SetUp() override
    {
        rig.load("", "<Probe>" + sink("number='3' name='wand'", "a") + "</Probe>" + sink("number='-1'", "b") +
                         sink("number='0x10'", "c"));
        rig.start();
        ASSERT_TRUE(subscribe(client));
    }

    std::string sink(const std::string& attributes, const std::string& feed) const
    {
        return "<NetworkSink " + unicast(port) + attributes + "><Feed name='" + feed + "'/></NetworkSink>";
    }

    /// Returns when the request, and so every earlier one, has been served, and the peer has nothing left to read.
    bool subscribe(UdpPeer& peer, std::string_view request = "P")
    {
        peer.sendTo(port, request);
        // The request has no reply of its own, so events are sent until the peer receives
        // something, which proves that it is subscribed.
        const bool served = rig.cycleUntil([&] {
            rig.send(eventAt(0), "c");
            return !peer.receive(0s).empty();
        });
        rig.send(eventAt(1), "c");
        rig.cycle();
        // The event at time 1 was sent after those at time 0, so once it has been read none of
        // them is left to confuse a test.
        return served && skipTo(peer, stamp(1));
    }

    static bool skipTo(UdpPeer& peer, const std::string& text)
    {
        // Each attempt reads another datagram and discards it if the text is not in it.
        return waitUntil([&] { return occurrences(peer.receive(), text) > 0; });
    }

    const std::uint16_t port = reservePort();
    UdpPeer client;
    Rig rig;
};

TEST_F(UnicastSink, SendsTheLastEventOfEachChangedStationInOneDatagram)
{
    rig.send(eventAt(10), "b");
    rig.send(eventAt(11), "a");
    rig.send(eventAt(12), "a");
    rig.cycle();
    // Records follow the order of the sinks, not of sending, and 12 has replaced 11. Station -1
    // goes out as 0xFFFF, yet the header gives 16 as the highest station.
    EXPECT_EQ(client.receive(), datagram(16, 2, record(3, stamp(12), "wand") + record(0xFFFF, stamp(10))));
    EXPECT_EQ(client.senderPort(), port);
    // Both events of "a" pass through the probe, though only the later one was put on the network.
    EXPECT_EQ(rig.events().size(), 2u);

    // A cycle without new events must send nothing, or the next receive would find that datagram
    // instead of the one for 13.
    rig.cycle();
    rig.send(eventAt(13), "c");
    rig.cycle();
    EXPECT_EQ(client.receive(), datagram(16, 1, record(16, stamp(13))));

    rig.module("NetworkSinkConfig").close();
    EXPECT_EQ(rig.log.count("qv:Built NetworkSink node wand .\n"), 1);
    EXPECT_EQ(rig.log.count("qv:Stopping thread\n"), 1);
}

// A second "P" must not double the deliveries, and neither an unknown request, an empty one nor an
// "L" from a peer that never subscribed may disturb the others. "PX" still counts as a
// subscription.
TEST_F(UnicastSink, ServesEachSubscriberOnceUntilItLeaves)
{
    UdpPeer leaver;
    UdpPeer bystander;
    UdpPeer last;
    leaver.sendTo(port, "P");
    client.sendTo(port, "P");
    client.sendTo(port, "X");
    bystander.sendTo(port, "L");
    bystander.sendTo(port, "");
    leaver.sendTo(port, "L");
    ASSERT_TRUE(subscribe(last, "PX"));
    // Subscribing the last peer also sent datagrams to this client, which have to be read first.
    ASSERT_TRUE(skipTo(client, stamp(1)));

    // Two rounds are needed: a duplicate from the first would turn up where the second datagram is
    // expected.
    for (const int time : {20, 21}) {
        rig.send(eventAt(time), "c");
        rig.cycle();
        EXPECT_EQ(client.receive(), datagram(16, 1, record(16, stamp(time))));
        EXPECT_EQ(last.receive(), datagram(16, 1, record(16, stamp(time))));
    }
    for (UdpPeer* silent : {&leaver, &bystander})
        for (std::string late = "-"; !late.empty(); late = silent->receive(0s))
            EXPECT_EQ(occurrences(late, stamp(20)), 0);
}

// The 40000-byte blob exceeds the payload limit on its own and is dropped, with one complaint over
// both rounds. The two of 20000 fit singly but not together, so each gets its own datagram.
TEST_F(UnicastSink, SplitsALargePayloadAndDropsARecordThatCannotFit)
{
    const auto eventOfSize = [](std::size_t size) {
        Event event = eventAt(1);
        event.setAttribute("blob", std::string(size, 'x'));
        return event;
    };
    const std::string text = eventOfSize(20000).serialize();
    for (int round = 0; round < 2; ++round) {
        rig.send(eventOfSize(20000), "a");
        rig.send(eventOfSize(40000), "b");
        rig.send(eventOfSize(20000), "c");
        rig.cycle();
        // Compared inside EXPECT_TRUE, so that a mismatch does not print 20000 characters.
        EXPECT_TRUE(client.receive() == datagram(16, 1, record(3, text, "wand")));
        EXPECT_TRUE(client.receive() == datagram(16, 1, record(16, text)));
    }
    EXPECT_EQ(rig.log.count("too large"), 1);
}

TEST_F(UnicastSink, AllocatesNothingInSteadyFlow)
{
    // Built before the measurement, so that its own allocations are not counted.
    Event pose = poseEvent({1.5, 2, 3});
    const auto flow = [&] {
        rig.feed("c").updateObservers(pose);
        rig.cycle();
    };
    // The first pass may allocate buffers; the second must manage with what is there.
    flow();
    EXPECT_EQ(allocationsDuring(flow), 0u);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(client.receive(), datagram(16, 1, record(16, pose.serialize())));
}

// Plays the server for two sources with the same address and port. Both are fed through one
// receiving socket, whose port is learnt from its subscription.
class UnicastSource : public testing::Test {
protected:
    void SetUp() override
    {
        const auto source = [this](const std::string& number) {
            return "<Probe name='" + number + "'><NetworkSource number='" + number + "' " + fromServer(server.port()) +
                   "/></Probe>";
        };
        rig.load("", source("1") + source("2"));
        rig.start();
        ASSERT_EQ(server.receive(), "P");
        // The source picks its own port, so the sender of the request is the only way to learn
        // where records must go.
        receiverPort = server.senderPort();
    }

    void send(int count, const std::string& records) { server.sendTo(receiverPort, datagram(9, count, records)); }

    UdpPeer server;
    std::uint16_t receiverPort = 0;
    Rig rig;
};

TEST_F(UnicastSource, DeliversTheLastSoundRecordOfEachStation)
{
    // The string has length 3 with a NUL in the middle, so comparing the whole text shows that
    // nothing is cut off there.
    const std::string binary = "{7.000000-1<14:string.s#3=a\0b}"s;
    // The vector has an x where a number belongs, so the text cannot be read as an event.
    const std::string faulty = "{8.000000-1<33:vector<float>.position#7=[3:1;x]}";
    // For station 1 the second record replaces the first, and the faulty one after it must not
    // take its place. Station 7 has no source, and station 2 gets nothing sound, hence no event.
    send(5, record(1, stamp(5)) + record(7, stamp(6)) + record(1, binary) + record(1, faulty) + record(2, faulty));
    EXPECT_EQ(rig.nextEvent("1").serialize(), binary);
    EXPECT_EQ(rig.events("1").size(), 1u);
    EXPECT_TRUE(rig.events("2").empty());

    send(1, record(2, stamp(9)));
    EXPECT_EQ(rig.nextEvent("2").serialize(), stamp(9));
    // A datagram that leaves out station 1 must not deliver its old event again.
    EXPECT_EQ(rig.events("1").size(), 1u);
}

TEST_F(UnicastSource, IgnoresStrangersKeepsSubscribingAndLeavesAtTheEnd)
{
    UdpPeer stranger;
    // Runs until the server sees another "P", which shows that the subscription is renewed while
    // the stranger keeps sending.
    EXPECT_TRUE(waitUntil([&] {
        stranger.sendTo(receiverPort, datagram(9, 1, record(1, stamp(666))));
        return server.receive(0s) == "P";
    }));
    // Once this event has arrived, the stranger's earlier datagrams have had their chance, so the
    // check for station 1 means something.
    send(1, record(2, stamp(1)));
    rig.nextEvent("2");
    EXPECT_TRUE(rig.events("1").empty());
    // One complaint per stranger, however many datagrams it sent.
    EXPECT_EQ(rig.log.count("from 127.0.0.1:" + std::to_string(stranger.port())), 1);

    rig.module("NetworkSourceConfig").close();
    // Renewals may still be queued ahead of the farewell, so they are read until "L" comes.
    EXPECT_TRUE(waitUntil([&] { return server.receive() == "L"; }));
    EXPECT_EQ(rig.log.count("qv:Stopping thread\n"), 1);
}

// Each case gives the graph, the number of nodes that remain in the probe and a text the log must
// hold. A station may occur once per server or group: the same station on port 6 instead of 5 is
// built as a second node.
TEST(NetworkElements, FaultyOnesAreRefused)
{
    const std::string server = "<NetworkSource number='1' " + fromServer(5) + "/>";
    const std::string group = "<NetworkSource number='1' mode='multicast' multicast-address='239.1.1.1' port='5'/>";
    const std::tuple<std::string, unsigned, const char*> cases[] = {
        {"<NetworkSink mode='unicast' port='5'/>", 0, "qv:Error in converting NetworkSink number !\n"},
        {"<NetworkSink mode='unicast' number='1' port='x'/>", 0, "qv:Error in converting NetworkSink port number !\n"},
        {"<NetworkSink number='1' port='5'/>", 0, "NetworkSink"},
        {"<NetworkSource mode='unicast' number='' port='5'/>", 0, "qv:Error in converting NetworkSource number !\n"},
        {"<NetworkSource mode='unicast' number='1'/>", 0, "qv:Error in converting NetworkSource port number !\n"},
        {"<NetworkSource mode='Unicast' number='1' port='5'/>", 0, "NetworkSource"},
        {server + server, 1, "qv:There is already a node for station 1 in 127.0.0.1:5 !\n"},
        {group + group, 1, "qv:There is already a node for station 1 in group 239.1.1.1:5 !\n"},
        {server + "<NetworkSource number='1' " + fromServer(6) + "/>", 2, "qv:Built NetworkSource node.\n"},
    };
    for (const auto& [graph, built, message] : cases) {
        Rig rig("", "<Probe>" + graph + "</Probe>");
        EXPECT_EQ(rig.probe().countChildren(), built) << graph;
        EXPECT_THAT(rig.log.text(), testing::HasSubstr(message));
    }
}

TEST(UnicastProgram, TwoExchangeEventsOverAnyAddressOfTheServer)
{
    // Left to itself, the system would answer from 127.0.0.1, which the receiver takes for a stranger.
    const std::uint16_t port = reservePort();
    EXPECT_TRUE(programsExchangeEvents(unicast(port), unicast(port) + "address='127.0.1.1'"));
}

// Another socket holds the port for the whole test, so the program must give up with an error
// instead of running without its sink.
TEST(UnicastProgram, EndsWithStatusOneIfItsPortIsTaken)
{
    const UdpPeer squatter;
    Program program({writeConfiguration("", "<NetworkSink number='0' " + unicast(squatter.port()) + "/>")});
    EXPECT_EQ(program.wait(), 1);
    EXPECT_THAT(program.errors(), testing::HasSubstr("qv:Error opening socket in NetworkSinkModule !\n"));
}

} // namespace
} // namespace qv::test
