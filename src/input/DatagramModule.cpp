/*
 * Runs a worker that opens a UDP port and hands each datagram to the derived class until it is
 * told to stop. One buffer serves all datagrams, so the bytes given to onDatagram are overwritten
 * by the next one.
 */
#include "input/DatagramModule.h"

#include "core/io/UdpSocket.h"
#include "tool/FatalExit.h"
#include "tool/Format.h"
#include "tool/qv_ace_log.h"

#include <utility>

namespace qv {
namespace {

// A confidence up to this counts as 0 already.
constexpr float leastConfidence = 1e-6f;

bool openPort(UdpSocket& socket, int port)
{
    if (std::in_range<std::uint16_t>(port))
        return socket.open(static_cast<std::uint16_t>(port));
    // Gives run an error to log, as no system call has set one.
    errno = EINVAL;
    return false;
}

} // namespace

void DatagramModule::init(StringTable& attributes, ConfigNode* localTree)
{
    DeviceModule::init(attributes, localTree);
    port = attributes.getInt("port").value_or(defaultPort);
}

void DatagramModule::run()
{
    UdpSocket socket;
    if (!openPort(socket, port)) {
        logError("qv:Cannot open UDP port %d: %s\n", port, errorText(errno).c_str());
        return;
    }

    std::vector<std::uint8_t> buffer(maxSize);
    const auto handle = [this](const UdpSocket::Datagram& datagram) { onDatagram(datagram.bytes); };
    if (!socket.receiveUntilStopped(buffer, stopSignal(), handle)) {
        logReceiveError(errno);
        fatalExit(-1);
    }
}

void DatagramModule::logReceiveError(int error) const
{
    logError("qv:Error %d receiving data !\n", error);
}

void DatagramModule::reportLost(HandOver::Update& update, DeviceSource& source)
{
    // Looks before it changes, so repeated reports of a lost target make no further updates.
    if (update.peek(source).getConfidence() > leastConfidence)
        update.change(source).setConfidence(0);
}

} // namespace qv
