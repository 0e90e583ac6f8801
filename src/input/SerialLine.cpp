/*
 * Drives a tracker's serial port through the KTX functions and reads it with the shared stream
 * code. The name is set before open, which copies it into the parameters. Read failures are not
 * reported: read pauses and tries again until its deadline or a stop request.
 */
#include "input/SerialLine.h"

#include <termios.h>

namespace qv {
namespace {

using namespace std::chrono_literals;

constexpr Deadline::Clock::duration pauseAfterFailure = 100ms;

} // namespace

void SerialLine::setDevice(std::string_view name)
{
    // One byte is left for the terminating zero, which copy does not write.
    const std::size_t length = name.copy(port.deviceName, sizeof port.deviceName - 1);
    port.deviceName[length] = '\0';
}

bool SerialLine::open(int bitrate, Handshake handshake)
{
    if (isOpen())
        return true;

    KTX::SerialParams params;
    KTX::initSerialParams(&params);
    std::ranges::copy(port.deviceName, params.deviceName);
    params.bitrate = bitrate;
    params.hardwareHandshake = handshake == Handshake::Hardware;
    params.blocking = 0;
    if (KTX::openSerialPort(&port, &params) != 0)
        close();
    return isOpen();
}

void SerialLine::close()
{
    // Closing would otherwise wait half a minute for output that a switched-off device's handshake holds back.
    if (isOpen())
        tcflush(port.fd, TCOFLUSH);
    KTX::closeSerialPort(&port);
}

Bytes SerialLine::read(const Deadline& deadline, const StopSignal& stop)
{
    for (;;) {
        const auto [status, bytes] = readSome(port.fd, buffer, deadline, stop);
        // These two come back at once, so without the pause below the loop would spin.
        const bool broken = status == IoStatus::Closed || status == IoStatus::Failed;
        if (!broken || deadline.hasPassed())
            return bytes;
        // Pauses 100 ms, or less if the deadline is nearer: with 30 ms left it pauses 30.
        if (!stop.pause(std::min(deadline.remaining().value_or(pauseAfterFailure), pauseAfterFailure)))
            return {};
    }
}

void SerialLine::write(std::string_view bytes)
{
    KTX::writetoSerialPort(&port, bytes.data(), static_cast<int>(bytes.size()));
}

} // namespace qv
