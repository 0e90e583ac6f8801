/*
 * Tests the DGPS side of the GPS driver: its login at a correction server, the position reports it
 * sends there, and the way of corrections to the receiver or a separate device and to mirror
 * clients. The DGPS fixture plays the server through a listener and the accepted channel, while
 * GPSRig supplies the receiver's line and the module. A test first launches the driver, then takes
 * the login with acceptLogin(), and only then can use the server channel. The later tests break
 * connections or stall lines and check reconnection and a prompt close().
 */
#include "GPSRig.h"
#include "support/Events.h"
#include "tool/Format.h"

#include <fcntl.h>
#include <netinet/in.h>

namespace qv::test {
namespace {

using Clock = std::chrono::steady_clock;

const std::string corrections = GPSSimulator::correctionBlock();

/// Sends until the other side has taken nothing for a while.
void sendUntilStalled(Channel& channel)
{
    // Large blocks fill the buffers quickly. The loop ends when a write does not finish within 300
    // ms; the deadline fails the test if the other side never stops taking data.
    const std::string block = repeated(corrections, 256);
    const Deadline deadline = patience;
    while (writeAll(channel.fd(), asBytes(block), 300ms, StopSignal::none()) == IoStatus::Done)
        ASSERT_FALSE(deadline.hasPassed());
}

class DGPS : public testing::Test, public GPSRig {
protected:
    void launchWithServer(const std::string& attributes = "")
    {
        launch(" DGPSserver='localhost'" + attribute("DGPSport", std::to_string(port)) + attributes);
    }

    void launchWithMirror(const std::string& attributes = "")
    {
        launchWithServer(attribute("DGPSmirror", std::to_string(mirrorPort)) + attributes);
        acceptLogin();
    }

    void acceptLogin()
    {
        char host[256] = {};
        gethostname(host, sizeof host);
        // Replaces the channel of an earlier connection, so the tests can call this again after
        // each loss.
        server = listener->accept();
        EXPECT_EQ(server.receiveUntil("\r\nR\r\n"), formatText("HELO %s GPSDriver 0.1\r\nR\r\n", host));
    }

    /// Returns once the client has noticed.
    void hangUp()
    {
        // Only the sending half is closed. The receiving half stays usable, so that the end of the
        // driver's side can be awaited.
        shutdown(server.fd(), SHUT_WR);
        EXPECT_TRUE(server.waitForEnd());
    }

    /// Returns once the driver serves the new client.
    Channel joinMirror()
    {
        Channel client = connectTo(mirrorPort);
        client.send("hello");
        // The greeting has 5 bytes, and the driver prints one such message for each client, so the
        // number of messages must catch up with the number of clients that have joined.
        ++joined;
        EXPECT_TRUE(waitUntil([&] { return output.count("DGPSMirror_Handler received 5 bytes\n") == joined; }));
        return client;
    }

    void expectCorrectionsAt(std::initializer_list<Channel*> channels)
    {
        // Sent once; each of the channels must get a full copy of its own.
        server.send(corrections);
        for (Channel* channel : channels)
            EXPECT_EQ(channel->receive(corrections.size()), corrections);
    }

    /// Left to themselves, the waits in question take 30 s and more.
    void expectCloseToCutTheWaitShort()
    {
        const Deadline satOut = 25s;
        close();
        EXPECT_FALSE(satOut.hasPassed());
    }

    // Closes the driver while the listener, the server channel and the output capture still exist,
    // since members of this class are destroyed before its GPSRig base. Tests that have closed
    // already get a second close() here.
    void TearDown() override { close(); }

    // The ports must stay ahead of the listener, which is initialised from the first of them. It
    // listens before any launch, so that the first connection finds a server.
    const std::uint16_t port = reservePort();
    const std::uint16_t mirrorPort = reservePort();
    std::optional<TcpListener> listener{port};
    Channel server;

private:
    OutputCapture output;
    int joined = 0;
};

TEST_F(DGPS, ReportsEveryTenthFixSentence)
{
    launchWithServer();
    acceptLogin();
    const std::string other = nmeaSentence("PGRMZ,246,f,3") + "$GPGGA,damaged*00\r\n";
    // Only intact GGA sentences count. Nine without a fix and then one with a fix make ten, so the
    // first report holds the position. Nine more with a fix and a last one without make twenty, so
    // the second report holds zeros. The altitude and damaged sentences in between do not shift
    // the count.
    receiver.send(repeated(withoutFix + other, 9) + withFix + repeated(withFix, 9) + withoutFix);
    EXPECT_EQ(server.receiveUntil("\n"), "R 48.12 11.52 46.90 -- 1 1.00e+00 1.00e+00 1.00e+00 0.9 8.0\n");
    EXPECT_EQ(server.receiveUntil("\n"), "R 0.00 0.00 0.00 -- 1 1.00e+00 1.00e+00 1.00e+00 0.0 3.0\n");
    close();
    EXPECT_EQ(server.receiveSome(), "");
}

TEST_F(DGPS, CorrectionsGoToTheRtcmDeviceInPlaceOfTheReceiver)
{
    Pty rtcm;
    launchWithMirror(attribute("rtcmdev", rtcm.path()));
    Channel client = joinMirror();
    expectCorrectionsAt({&rtcm, &client});
    // No waiting is needed, as the corrections have already arrived at the device and the client.
    EXPECT_EQ(receiver.receiveSome(0s), "");
    // The messages are matched as one piece, which also fixes the order: receiver, server, mirror,
    // correction device.
    EXPECT_THAT(log.text(), testing::HasSubstr(formatText("qv:GPSDriver open\n"
                                                          "qv:GPSDriver opened serial port %s\n"
                                                          "qv:GPSDriver opened connection to localhost\n"
                                                          "qv:GPSDriver opened mirror listener.\n"
                                                          "qv:GPSDriver opened serial port %s\n"
                                                          "qv:GPSModule started GPSDriver !\n"
                                                          "GPSDriver::send_rtcm send to device\n"
                                                          "GPSDriver::send_rtcm send to peer\n",
                                                          receiver.path().c_str(), rtcm.path().c_str())));
}

TEST_F(DGPS, MirrorClientsComeAndGoIndependently)
{
    launchWithMirror();
    Channel first = joinMirror();
    Channel second = joinMirror();
    expectCorrectionsAt({&receiver, &first, &second});
    first.close();
    Channel third = joinMirror();
    expectCorrectionsAt({&receiver, &second, &third});
    EXPECT_TRUE(log.contains("GPSDriver::send_rtcm send to receiver\n"));

    close();
    // Closing the driver must end both remaining clients and the server connection, and free the
    // mirror port.
    EXPECT_TRUE(second.waitForEnd() && third.waitForEnd() && server.waitForEnd());
    EXPECT_FALSE(connectTo(mirrorPort, 0s).isOpen());
}

TEST_F(DGPS, MirrorClientThatVanishesInTheMiddleOfAChunkRaisesNoSignal)
{
    launchWithMirror();
    Channel gone = joinMirror();
    Channel staying = joinMirror();

    // With the receiver's line stopped, the driver cannot notice the loss before it sends.
    const FileDescriptor line(open(receiver.path().c_str(), O_RDWR | O_NOCTTY));
    // tcflow acts on the terminal and not on this descriptor alone, so the driver's own writes to
    // the receiver stop as well.
    tcflow(line.get(), TCOOFF);
    server.send("held");
    // Now the driver holds the chunk and is stuck at the receiver, with the mirror clients still
    // to be served.
    ASSERT_TRUE(waitForLog("send to receiver"));
    // With a linger time of 0, close() sends a reset. Coming after the end of data that shutdown()
    // sends, it makes the next write on Linux fail with EPIPE, which raises SIGPIPE unless the
    // writer suppresses it.
    const linger reset{1, 0};
    setsockopt(gone.fd(), SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    shutdown(gone.fd(), SHUT_WR);
    gone.close();
    tcflow(line.get(), TCOON);

    EXPECT_EQ(staying.receive(4), "held");
    expectCorrectionsAt({&staying});
}

TEST_F(DGPS, MirrorClientThatStopsReadingIsDropped)
{
    launchWithMirror();
    Channel stalled = joinMirror();
    Channel reading = joinMirror();
    const std::string block = repeated(corrections, 8);
    // Far more than the socket buffers hold.
    constexpr int blocks = 8192;
    // Each round waits for the receiver and the reading client, so the stalled client must not
    // hold up either of them at any time.
    for (int i = 0; i < blocks; ++i) {
        server.send(block);
        ASSERT_EQ(receiver.receive(block.size()), block);
        ASSERT_EQ(reading.receive(block.size()), block);
    }
    EXPECT_TRUE(stalled.waitForEnd());
}

TEST_F(DGPS, ReceiverWorksWithoutTheServerAndThereIsNoMirrorThen)
{
    // Without a listener the connection is refused. The receiver must still deliver, and the
    // mirror port must stay closed.
    listener.reset();
    launchWithServer(attribute("DGPSmirror", std::to_string(mirrorPort)));
    receiver.send(withFix);
    nextEvent();
    EXPECT_TRUE(
        log.contains(formatText("qv:GPSDriver could not open connection to DGPS server localhost port %d\n", port)));
    EXPECT_FALSE(connectTo(mirrorPort, 0s).isOpen());
}

TEST_F(DGPS, CorrectionsFlowWithoutTheMirror)
{
    // Occupies the port so that the driver cannot open its mirror there; login and corrections
    // must work all the same.
    const TcpListener occupant(mirrorPort);
    launchWithMirror();
    expectCorrectionsAt({&receiver});
    EXPECT_TRUE(log.contains(formatText("qv:GPSDriver could not open DGPS mirror server on port %d\n", mirrorPort)));
}

TEST_F(DGPS, ConnectsAgainAfterEachLossButNotInATightLoop)
{
    const Clock::time_point begun = Clock::now();
    launchWithServer();
    for (int loss = 0; loss < 3; ++loss) {
        acceptLogin();
        server.close();
    }
    acceptLogin();
    // Three losses lie between the four logins, so the driver must pause for about 100 ms on
    // average before it connects again.
    EXPECT_GE(Clock::now() - begun, 300ms);

    // The first attempt finds no server.
    listener.reset();
    hangUp();
    std::this_thread::sleep_for(500ms);
    listener.emplace(port);
    acceptLogin();
    expectCorrectionsAt({&receiver});
    // Ten sentences are due for one report, which shows that reports also resume on the new
    // connection.
    receiver.send(repeated(withFix, 10));
    EXPECT_THAT(server.receiveUntil("\n"), testing::StartsWith("R 48.12"));
}

TEST_F(DGPS, GivesUpAfterFiveAttemptsAndTheReceiverGoesOn)
{
    launchWithServer();
    acceptLogin();
    listener.reset();
    const Clock::time_point lost = Clock::now();
    hangUp();

    receiver.send(repeated(withFix, 10));
    // The events are expected only after the driver has given up, at least 30 s after the loss,
    // hence the longer patience.
    ASSERT_TRUE(cycleUntil([&] { return !events().empty(); }, 30s + patience));
    EXPECT_GE(Clock::now() - lost, 30s);

    listener.emplace(port);
    // The reading with 11 satellites marks the end of the input. Once it is through, the server is
    // listening again but must have no connection waiting, although ten more fixes came before it.
    receiver.send(repeated(withFix, 10) + nmeaSentence("GPGGA,,,,,,1,11,,,,,,,"));
    EXPECT_TRUE(cycleUntil([&] { return valueOf<short>(events().back(), "numsats") == 11; }));
    EXPECT_FALSE(listener->accept(0s).isOpen());
}

TEST_F(DGPS, CloseEndsTheReconnection)
{
    launchWithServer();
    acceptLogin();
    listener.reset();
    hangUp();
    // Gives the driver time to fail its first attempt, so that close() meets it between attempts.
    std::this_thread::sleep_for(300ms);
    expectCloseToCutTheWaitShort();
}

TEST_F(DGPS, CloseEndsAConnectionThatGetsNoAnswer)
{
    // A server whose queue is full ignores further requests.
    listener.reset();
    // Takes over the port that the fixture's listener has just freed. The queue length is 0 and
    // the one queued connection fills it, so it must stay open during the test.
    const FileDescriptor deaf(socket(AF_INET, SOCK_STREAM, 0));
    const sockaddr_in address{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}, {}};
    ASSERT_EQ(bind(deaf.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    listen(deaf.get(), 0);
    const Channel queued = connectTo(port);

    launchWithServer();
    ASSERT_TRUE(waitForLog("qv:GPSDriver opened serial port"));
    expectCloseToCutTheWaitShort();
    // Both the success and the failure message contain these words, so the attempt must end
    // without either.
    EXPECT_FALSE(log.contains("connection to"));
}

TEST_F(DGPS, CloseEndsAWriteToAStalledLine)
{
    launchWithServer();
    acceptLogin();
    // Nobody reads the receiver's line, so the driver gets stuck writing to it and stops taking
    // data from the server.
    sendUntilStalled(server);
    expectCloseToCutTheWaitShort();
    EXPECT_TRUE(server.waitForEnd());
}

} // namespace
} // namespace qv::test
