/*
 * Frames messages over TCP for the C interface. Sending writes the length and the body at once;
 * receiving reads no more than the current message still needs and keeps its progress per
 * descriptor, so a record may take several calls. A new connection and a finished record both
 * reset that progress.
 */
#include "plox.h"

#include "MessageAssembler.h"
#include "core/io/TcpStream.h"

#include <fcntl.h>

#include <charconv>
#include <map>
#include <mutex>

namespace {

using namespace qv;
using namespace std::chrono_literals;
using plox::MessageAssembler;

constexpr auto connectTimeout = 1s;
constexpr auto sendTimeout = 5s;
constexpr int lowestDescriptor = 1;
constexpr int failure = -1;

/// The message under way on a connection. Nobody tells the client of a closed descriptor, so the entry stays until
/// the number is used again.
MessageAssembler& assemblerOf(int descriptor)
{
    static std::mutex mutex;
    static std::map<int, MessageAssembler> assemblers;
    // The lock covers the lookup only. Map entries do not move when others are added, so the
    // reference stays valid, while the assembler itself relies on one thread at a time per
    // descriptor.
    const std::lock_guard lock(mutex);
    return assemblers[descriptor];
}

std::optional<SocketAddress> resolve(const char* host, std::string_view portText)
{
    std::uint16_t port = 0;
    const char* const end = portText.data() + portText.size();
    // The whole text must be a number that fits 16 bits: "80x" stops before the end, and "70000"
    // is out of range.
    const auto [stop, error] = std::from_chars(portText.data(), end, port);
    return error == std::errc() && stop == end ? SocketAddress::resolve(host, port) : std::nullopt;
}

int sendMessage(int descriptor, Bytes body)
{
    // In one piece, so that a short message travels in one segment.
    thread_local std::vector<std::uint8_t> message;
    // The thread's buffer is used again from call to call, so it is set to the exact size each
    // time: "start" makes 4 + 5 = 9 bytes.
    message.resize(sizeof(MessageAssembler::Length) + body.size());
    ByteWriter writer(message);
    writer.write<MessageAssembler::Length>(body.size());
    writer.append(body);
    return writeAll(descriptor, message, sendTimeout, StopSignal::none()) == IoStatus::Done ? 0 : failure;
}

IoStatus receiveMessage(int descriptor, MessageAssembler& message, std::size_t limit, const Deadline& deadline)
{
    std::array<std::uint8_t, 16384> piece;
    while (message.missing() > 0) {
        // Capped as feed() requires. A record of 10 bytes thus takes at least two reads, one for
        // the 4 bytes of length and one for the body.
        const MutableBytes room(piece.data(), std::min(piece.size(), message.missing()));
        const auto [status, bytes] = readSome(descriptor, room, deadline, StopSignal::none());
        if (status != IoStatus::Done)
            return status;
        message.feed(bytes, limit);
        // A peer that sends a few bytes at a time lets every read succeed, so the deadline is
        // checked here as well. A message that has just become whole still counts, even if late.
        if (message.missing() > 0 && deadline.hasPassed())
            return IoStatus::TimedOut;
    }
    return IoStatus::Done;
}

/// Between host and network order, which is the same step in both directions.
template <std::size_t Width>
void swapEach(void* values, int count)
{
    // Works on single bytes, so the values need no alignment. On a little-endian host the bytes 00
    // 00 01 00 turn into 00 01 00 00, which reads as 256.
    if constexpr (std::endian::native != std::endian::big) {
        auto* value = static_cast<std::uint8_t*>(values);
        for (int i = 0; i < count; ++i, value += Width)
            std::reverse(value, value + Width);
    }
}

} // namespace

int plox_init()
{
    return 0;
}

int plox_connect(const char* host, const char* port, const char* service, const char* parameters)
{
    const std::optional<SocketAddress> server = resolve(host, port);
    TcpStream stream;
    if (stream.connect(server, connectTimeout, StopSignal::none()) != IoStatus::Done ||
        sendMessage(stream.fd(), asBytes(std::string(service) + ' ' + parameters)) != 0)
        return failure;

    // A duplicate outlives the stream, and is never 0, which callers take for a failure.
    const int descriptor = fcntl(stream.fd(), F_DUPFD_CLOEXEC, lowestDescriptor);
    if (descriptor >= lowestDescriptor)
        assemblerOf(descriptor).reset();
    return descriptor;
}

int plox_send_start(int descriptor)
{
    return sendMessage(descriptor, asBytes("start"));
}

int plox_recv_output(int descriptor, char** buffer, int* length, int timeoutMs)
{
    // Takes the buffer's size and zeroes the caller's length in one step, so that each early
    // return reports an empty record. A negative size counts as 0.
    const std::size_t limit = std::max(std::exchange(*length, 0), 0);
    MessageAssembler& message = assemblerOf(descriptor);
    const IoStatus status = receiveMessage(descriptor, message, limit, std::chrono::milliseconds(timeoutMs));
    if (status != IoStatus::Done)
        return status == IoStatus::TimedOut ? 0 : failure;

    // A record over the limit has an empty body by now, so nothing is copied and the length is 0,
    // although its bytes have been read from the socket.
    std::ranges::copy(message.body(), *buffer);
    *length = static_cast<int>(message.body().size());
    // Comes last, because it empties the storage that body() refers to.
    message.reset();
    return 0;
}

int plox_send_input(int descriptor, const void* data, int length)
{
    // The sign is tested before the length becomes an unsigned size, where -1 would be enormous.
    return length < 0 ? failure : sendMessage(descriptor, Bytes(static_cast<const std::uint8_t*>(data), length));
}

void plox_ints_from_net(std::int32_t* values, int count)
{
    swapEach<sizeof *values>(values, count);
}

void plox_floats_from_net(float* values, int count)
{
    swapEach<sizeof *values>(values, count);
}

void plox_shorts_from_net(std::int16_t* values, int count)
{
    swapEach<sizeof *values>(values, count);
}

void plox_floats_to_net(void* words, int count)
{
    swapEach<sizeof(float)>(words, count);
}
