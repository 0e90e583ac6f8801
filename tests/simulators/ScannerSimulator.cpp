/*
 * Runs the accept loop for servers that handle one client after another, and gives their serve()
 * functions blocking calls that a stop can interrupt.
 */
#include "simulators/ScannerSimulator.h"

#include <sys/socket.h>

namespace qv::test {
namespace {

constexpr auto glance = 10ms;

} // namespace

std::string serverAttributes(std::uint16_t port)
{
    return " host='127.0.0.1' port='" + std::to_string(port) + "' ";
}

// To be called from the constructor of the class that implements serve(), since the worker may
// call it at once.
void ScannerSimulator::startServing()
{
    worker.start([this] {
        while (!stopSignal().isRaised())
            if (Channel client = listener.accept(glance); client.isOpen()) {
                serve(client);
                // Closing with input unread would reset the connection rather than end it in good order.
                shutdown(client.fd(), SHUT_WR);
                // Gives the client up to a second to close its side before the channel goes.
                client.waitForEnd(1s);
            }
    });
}

std::string ScannerSimulator::receive(Channel& client, std::size_t count) const
{
    std::vector<std::uint8_t> bytes(count);
    for (MutableBytes room = bytes; !room.empty();) {
        const ReadResult result = readSome(client.fd(), room, Deadline::never(), stopSignal());
        // Bytes that came before the failure are discarded, so a caller gets the full count or
        // nothing.
        if (result.status != IoStatus::Done)
            return {};
        room = room.subspan(result.bytes.size());
    }
    return std::string(asText(bytes));
}

bool ScannerSimulator::send(Channel& client, std::string_view bytes, std::chrono::milliseconds delay) const
{
    bool running = stopSignal().pause(delay);
    // The silence is polled, so a send that is already due waits for its end rather than being
    // dropped.
    while (running && silent)
        running = stopSignal().pause(glance);
    return running && writeAll(client.fd(), asBytes(bytes), Deadline::never(), stopSignal()) == IoStatus::Done;
}

} // namespace qv::test
