/*
 * Connects real sockets to a TCP module and compares the bytes they receive with the events sent
 * into the graph. The fixture reserves a port, starts the module on it and counts the clients, so
 * that connect() returns only once the module has logged the new one. Further tests cover clients
 * that leave, fields that cannot be used, a port that is taken and configurations without a usable
 * port.
 */
#include "support/Events.h"
#include "support/Loopback.h"
#include "support/Rig.h"

namespace qv::test {
namespace {

using namespace std::string_literals;

class TCP : public testing::Test {
protected:
    void start(const std::string& graph)
    {
        rig.load("<TCPConfig port='" + std::to_string(port) + "'/>", graph);
        rig.start();
    }

    Channel connect()
    {
        Channel client = connectTo(port);
        ++connected;
        // A connection can succeed before the module has accepted it. Without this wait, an event
        // sent next could miss the client.
        EXPECT_TRUE(waitUntil([&] { return rig.log.count("new connection from 127.0.0.1:") == connected; }));
        return client;
    }

    void sendButton(unsigned short button)
    {
        Event event;
        event.setButton(button);
        rig.send(event);
        rig.cycle();
    }

    static constexpr const char* buttonSink = "<Probe><TCPSink station='1' button='on'><Feed/></TCPSink></Probe>";
    // Four bytes of station, two of field flags, where 4 stands for the button, and two of button
    // value, 8 bytes in all. The s suffix keeps the NULs, and the value must fit in one char.
    static std::string buttonMessage(char button) { return "\0\0\0\1\0\4\0"s + button; }

    const std::uint16_t port = reservePort();
    int connected = 0;
    Rig rig;
};

// The flags add up: position is 1, button is 4, and all four fields together make 15. The value
// 'true' does not switch a field on, only 'on' does in these cases.
TEST_F(TCP, MessagesHoldTheChosenFields)
{
    start("<TCPSink station='-2' position='on' orientation='on' button='on' time='on'><Feed DEF='f'/></TCPSink>"
          "<TCPSink station='0x10' position='true'><Ref USE='f'/></TCPSink>"
          "<TCPSink station='3' position='on' button='on'><Feed name='bare'/></TCPSink>");
    Channel client = connect();
    Event event = poseEvent({1, -2, 0.5}, {0, 1, 0, -1});
    event.setButton(0x0102);
    event.time = 0x19A'0A0B'0C0D + 0.9;
    // Sent first but received last, since messages leave in the order of the sinks.
    rig.send(Event(), "bare");
    rig.send(event);
    rig.cycle();

    // Button and time are sent high byte first. Of the time only the low 32 bits of the whole
    // number remain: 0x19A0A0B0C0D becomes 0A0B0C0D and the 0.9 is lost. The total is 6 + 12 + 16
    // + 2 + 4 = 40 bytes.
    EXPECT_EQ(client.receive(40), "\xFF\xFF\xFF\xFE\0\x0F"
                                  "\x3F\x80\0\0\xC0\0\0\0\x3F\0\0\0"
                                  "\0\0\0\0\x3F\x80\0\0\0\0\0\0\xBF\x80\0\0"
                                  "\x01\x02\x0A\x0B\x0C\x0D"s);
    EXPECT_EQ(client.receive(6), "\0\0\0\x10\0\0"s);
    // An event without the chosen fields is still sent, with 12 bytes of position and 2 of button
    // set to zero.
    EXPECT_EQ(client.receive(20), "\0\0\0\3\0\5"s + std::string(14, '\0'));
}

TEST_F(TCP, TheFirstClientGetsTheLastEarlierEventOnce)
{
    start(buttonSink);
    sendButton(1);
    sendButton(2);
    Channel client = connect();
    rig.cycle();
    rig.cycle();
    sendButton(3);
    // Button 1 was replaced by 2 before anyone connected, and the idle cycles do not send 2 again.
    EXPECT_EQ(client.receive(16), buttonMessage(2) + buttonMessage(3));
}

TEST_F(TCP, AClientThatWentAwayIsDroppedAndTheOthersMissNothing)
{
    start(buttonSink);
    Channel gone = connect();
    Channel staying[] = {connect(), connect()};
    gone.close();
    // Writing to a peer that has closed can succeed at first, so events are sent until the module
    // notices. In each round the two remaining clients must get their message.
    ASSERT_TRUE(waitUntil([&] {
        sendButton(7);
        for (Channel& client : staying)
            EXPECT_EQ(client.receive(8), buttonMessage(7));
        return rig.log.contains("qv:TCPModule : closed connection\n");
    }));

    rig.module("TCPConfig").close();
    for (Channel& client : staying)
        EXPECT_TRUE(client.waitForEnd());
    EXPECT_FALSE(rig.log.contains("error"));
}

// A button of the wrong type stops the message, with one complaint for both events, while a
// missing button is sent as 0. All four events still pass on through the graph.
TEST_F(TCP, OnlyEventsWhoseChosenFieldsAreUnusableAreNotSent)
{
    start(buttonSink);
    Channel client = connect();
    Event mistyped;
    mistyped.setAttribute("button", 1.5);
    for (const Event& event : {mistyped, mistyped, poseEvent({1})}) {
        rig.send(event);
        rig.cycle();
    }
    sendButton(9);
    EXPECT_EQ(client.receive(16), buttonMessage(0) + buttonMessage(9));
    EXPECT_EQ(rig.events().size(), 4u);
    EXPECT_EQ(rig.log.count("TCPSink skips"), 1);
}

TEST_F(TCP, ATakenPortIsTriedAgain)
{
    // Holds the port so that the module's first attempts to listen fail; resetting it frees the
    // port for a later one.
    std::optional<TcpListener> squatter(port);
    start(buttonSink);
    ASSERT_TRUE(waitUntil([&] { return rig.log.contains("cannot listen"); }));
    squatter.reset();
    Channel client = connect();
    sendButton(1);
    EXPECT_EQ(client.receive(8), buttonMessage(1));
}

// Closing straight after the start must leave no listener behind, however far the module's thread
// has got.
TEST_F(TCP, ClosesBeforeItsFirstWait)
{
    start("");
    rig.module("TCPConfig").close();
    EXPECT_FALSE(connectTo(port, 0s).isOpen());
}

TEST_F(TCP, WithoutAUsablePortSinksOnlyPassEventsOn)
{
    // The port is missing, not a number, or one above the largest 16-bit value. In each case the
    // faulty station is still reported.
    for (const char* configuration : {"<TCPConfig/>", "<TCPConfig port='x'/>", "<TCPConfig port='65536'/>"}) {
        Rig idle(configuration, buttonSink + "<TCPSink station='one'/>"s);
        idle.start();
        idle.send(Event());
        idle.cycle();
        EXPECT_EQ(idle.events().size(), 1u);
        EXPECT_FALSE(idle.log.contains("started"));
        EXPECT_TRUE(idle.log.contains("qv:TCPModule : not a number in TCPSink station one\n"));
    }
}

} // namespace
} // namespace qv::test
