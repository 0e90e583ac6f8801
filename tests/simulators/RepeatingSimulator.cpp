/*
 * Sends the same bytes every 10 ms from a worker thread, as UDP datagrams to a reserved local port
 * or over a pseudo-terminal. The worker holds its own copy of the bytes, and a silence skips
 * sending without stopping the rhythm.
 */
#include "simulators/RepeatingSimulator.h"

namespace qv::test {
namespace {

constexpr auto period = 10ms;

} // namespace

RepeatingUdpSimulator::RepeatingUdpSimulator(std::string element, std::string datagram) : element(std::move(element))
{
    worker.start([this, datagram = std::move(datagram)] {
        while (stopSignal().pause(period))
            if (!silent)
                peer.sendTo(port, datagram);
    });
}

std::string RepeatingUdpSimulator::configuration() const
{
    return "<" + element + " port='" + std::to_string(port) + "'/>";
}

RepeatingSerialSimulator::RepeatingSerialSimulator(std::string element, std::string bytes) : element(std::move(element))
{
    worker.start([this, bytes = std::move(bytes)] {
        while (stopSignal().pause(period))
            if (!silent)
                writeAll(pty.fd(), asBytes(bytes), Deadline::never(), stopSignal());
    });
}

std::string RepeatingSerialSimulator::configuration() const
{
    return "<" + element + " device='" + pty.path() + "'/>";
}

} // namespace qv::test
