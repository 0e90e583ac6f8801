/*
 * Exercises byte-wise reading and writing of fields, and waiting on TCP, UDP and terminal lines,
 * over real local connections. Each wait takes a deadline and a StopSignal and reports how it
 * ended: done, timed out, closed, failed or stopped. The last test stops a Worker in the middle of
 * each kind of wait.
 */
#include "core/Worker.h"
#include "core/io/TcpStream.h"
#include "support/Loopback.h"
#include "support/Pty.h"

#include <fcntl.h>
#include <gmock/gmock.h>

namespace qv::test {
namespace {

const StopSignal& noStop = StopSignal::none();

struct Connection {
    Connection()
    {
        // Connecting before accepting works on one thread, because the system completes the
        // handshake for a listening socket by itself.
        EXPECT_EQ(client.connect(SocketAddress::resolve("localhost", listener.port()), patience, noStop),
                  IoStatus::Done);
        server = listener.accept();
    }

    TcpListener listener;
    TcpStream client;
    Channel server;
};

TEST(Bytes, FieldsInEitherOrderAndNeverOutOfBounds)
{
    std::array<std::uint8_t, 7> buffer{};
    ByteWriter writer(buffer);
    writer.write<std::int16_t>(-2);
    writer.write<float>(1.5f);
    EXPECT_TRUE(writer.ok());
    writer.write<std::uint16_t>(0xABCD);
    writer.write<std::uint8_t>(1);
    EXPECT_FALSE(writer.ok());
    // The first two fields fill six of seven bytes. The two-byte field does not fit, and after
    // that even the single byte, which would, is not written.
    EXPECT_THAT(buffer, testing::ElementsAre(0xFF, 0xFE, 0x3F, 0xC0, 0, 0, 0));

    EXPECT_EQ(ByteReader(buffer, std::endian::little).read<std::uint32_t>(), 0xC03FFEFF);
    ByteReader reader(writer.written());
    EXPECT_EQ(reader.read<std::int16_t>(), -2);
    EXPECT_EQ(reader.read<float>(), 1.5f);
    EXPECT_TRUE(reader.ok());
    // Only the six written bytes are readable. A read past them gives 0 and clears ok().
    EXPECT_EQ(reader.read<std::uint8_t>(), 0);
    EXPECT_FALSE(reader.ok());
}

TEST(StreamReader, KeepsItsBytesOverATimeOutAndSeesTheEnd)
{
    Connection link;
    const int fd = link.client.fd();
    StreamReader reader;
    link.server.send("abc");
    ASSERT_EQ(reader.fill(fd, 3, patience, noStop), IoStatus::Done);
    EXPECT_EQ(asText(reader.take(1)), "a");
    EXPECT_EQ(reader.fill(fd, 4, 5ms, noStop), IoStatus::TimedOut);

    link.server.send("def");
    link.server.close();
    // The huge count can never be met, so it must not be allocated up front. The wait ends when
    // the peer closes, and the bytes received until then can still be taken.
    EXPECT_EQ(reader.fill(fd, std::size_t{1} << 40, patience, noStop), IoStatus::Closed);
    EXPECT_EQ(asText(reader.take(100)), "bcdef");
}

TEST(TcpStream, FailuresGiveTheirReasonAndNoSignal)
{
    TcpStream stream;
    EXPECT_EQ(stream.connect(SocketAddress::resolve("127.0.0.1", reservePort()), patience, noStop), IoStatus::Failed);
    EXPECT_EQ(errno, ECONNREFUSED);
    EXPECT_EQ(stream.connect(SocketAddress::resolve("", 1), patience, noStop), IoStatus::Failed);
    EXPECT_EQ(stream.send(asBytes("x"), patience, noStop), IoStatus::Failed);

    Connection link;
    link.server.close();
    // The first send after the peer has closed may still succeed; the broken pipe shows once the
    // peer's reset has arrived. Reaching EPIPE at all means that no SIGPIPE ended the process.
    EXPECT_TRUE(waitUntil(
        [&] { return link.client.send(asBytes("x"), patience, noStop) == IoStatus::Failed && errno == EPIPE; }));
}

TEST(StreamIo, PulledCableEndsTheRead)
{
    Pty device;
    const FileDescriptor line(open(device.path().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK));
    ASSERT_EQ(writeAll(line.get(), asBytes("ping"), patience, noStop), IoStatus::Done);
    EXPECT_EQ(device.receive(4), "ping");
    device.close();
    std::uint8_t buffer[8];
    // Platforms differ here: a terminal whose other side is gone gives either an end of file or an
    // error.
    EXPECT_THAT(readSome(line.get(), buffer, patience, noStop).status,
                testing::AnyOf(IoStatus::Closed, IoStatus::Failed));
}

TEST(UdpSocket, DatagramsComeCutToTheBufferWithTheirSender)
{
    const std::uint16_t port = reservePort();
    UdpSocket socket;
    ASSERT_TRUE(socket.open(port));
    ASSERT_TRUE(waitForUdpPort(port));
    EXPECT_FALSE(UdpSocket().open(port));
    EXPECT_EQ(errno, EADDRINUSE);

    UdpPeer peer;
    peer.sendTo(port, "too long");
    std::uint8_t buffer[3];
    const UdpSocket::Datagram datagram = socket.receive(buffer, patience, noStop);
    // A datagram is read whole or cut; the rest of "too long" is lost and does not come with the
    // next read.
    EXPECT_EQ(asText(datagram.bytes), "too");
    EXPECT_EQ(datagram.sender.text(), "127.0.0.1:" + std::to_string(peer.port()));
}

TEST(StopSignal, EndsEveryKindOfWaitAndCanBeUsedAgain)
{
    Connection link;
    UdpSocket socket;
    ASSERT_TRUE(socket.open(0));
    // At 64 MiB this exceeds what the socket buffers take, so sending to a peer that never reads
    // has to wait.
    std::vector<std::uint8_t> buffer(64 << 20);

    Worker worker;
    const StopSignal& stop = worker.stopSignal();
    const std::function<bool()> waits[] = {
        [&] { return !stop.pause(Deadline::never()); },
        [&] { return readSome(link.client.fd(), buffer, Deadline::never(), stop).status == IoStatus::Stopped; },
        [&] { return link.client.send(buffer, Deadline::never(), stop) == IoStatus::Stopped; },
        [&] { return socket.receiveUntilStopped(buffer, stop, [](const auto&) {}); },
    };
    for (const auto& endsByStop : waits) {
        std::atomic<bool> waiting = false;
        bool stopped = false;
        worker.start([&] {
            // pause() gives true when its time ran out without a stop, so this also proves that
            // the signal was cleared after the previous round.
            waiting = stop.pause(1ms);
            stopped = endsByStop();
        });
        EXPECT_TRUE(waitUntil([&] { return waiting.load(); }));
        worker.stop();
        // A plain bool is enough, provided that stop() returns only after the thread has finished.
        EXPECT_TRUE(stopped);
    }
}

} // namespace
} // namespace qv::test
