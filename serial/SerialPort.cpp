/*
 * Opens, configures and uses serial ports through POSIX calls. The settings in SerialParams are
 * looked up in small tables and become a termios structure that openSerialPort() applies. The
 * calls after that share the descriptor in SerialPort, until closeSerialPort() sets it to -1.
 * Setup and modem line errors are printed to standard output and give -1, while reads and writes
 * return what the system call returned.
 */
#include "serial/SerialPort.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <span>
#include <vector>

namespace KTX {
namespace {

/// A value of a setting and the termios bits that stand for it.
struct Choice {
    int value;
    tcflag_t bits;
};

constexpr Choice speeds[] = {{300, B300},   {600, B600},     {1200, B1200},   {2400, B2400},   {4800, B4800},
                             {9600, B9600}, {19200, B19200}, {38400, B38400}, {57600, B57600}, {115200, B115200}};
constexpr Choice characterSizes[] = {{5, CS5}, {6, CS6}, {7, CS7}, {8, CS8}};
constexpr Choice parities[] = {{0, 0}, {1, PARENB | PARODD}, {2, PARENB}};
constexpr Choice stopBits[] = {{1, 0}, {2, CSTOPB}};

constexpr int maskBits = 32;

// Gives null for a value that the table lacks, which translate() reports as an error.
const Choice* choose(std::span<const Choice> choices, int value)
{
    const auto found = std::ranges::find(choices, value, &Choice::value);
    return found == choices.end() ? nullptr : &*found;
}

int fail(const char* text)
{
    std::puts(text);
    std::fflush(stdout);
    return -1;
}

// Expects zeroed settings, because it leaves some fields alone: without canonical, c_lflag stays
// 0, which means raw input without echo.
int translate(const SerialParams& params, termios& settings)
{
    const Choice* speed = choose(speeds, params.bitrate);
    if (!speed)
        return fail("Error: no such bitrate");
    const Choice* size = choose(characterSizes, params.databits);
    if (!size)
        return fail("Error: only 5-8 databits");
    const Choice* parity = choose(parities, params.parity);
    if (!parity)
        return fail("Error: parity 0 for none 1 for odd or 2 for even");
    const Choice* stop = choose(stopBits, params.stopbits);
    if (!stop)
        return fail("Error: 1 or 2 stop bits");

    // CLOCAL ignores the carrier line and CREAD enables receiving. For 8 data bits, even parity
    // and one stop bit, CS8 and PARENB are added.
    settings.c_cflag = CLOCAL | CREAD | size->bits | parity->bits | stop->bits;
    settings.c_iflag = params.parity ? IGNPAR | INPCK : IGNPAR;
    if (params.hardwareHandshake)
        settings.c_cflag |= CRTSCTS;
    if (params.softwareHandshake)
        settings.c_iflag |= IXON | IXOFF;
    if (params.crnlMapping)
        settings.c_iflag |= INLCR | ICRNL;
    if (params.canonical)
        settings.c_lflag = ICANON;
    // With VTIME left at 0, a blocking raw read waits without limit for the first byte.
    settings.c_cc[VMIN] = 1;
    cfsetispeed(&settings, speed->bits);
    cfsetospeed(&settings, speed->bits);
    return 0;
}

} // namespace

void initSerialParams(SerialParams* params)
{
    *params = {.deviceName = {},
               .bitrate = 1200,
               .parity = 0,
               .databits = 8,
               .stopbits = 1,
               .hardwareHandshake = 1,
               .softwareHandshake = 0,
               .blocking = 1,
               .crnlMapping = 0,
               .canonical = 0};
}

int openSerialPort(SerialPort* port, SerialParams* params)
{
    // Non-blocking, or the call would wait for a carrier.
    port->fd = open(params->deviceName, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (port->fd < 0)
        return fail("Error: sorry open failed");
    // Only opening needed the flag; with blocking set, later reads and writes wait again.
    if (params->blocking)
        fcntl(port->fd, F_SETFL, fcntl(port->fd, F_GETFL) & ~O_NONBLOCK);
    std::memcpy(port->deviceName, params->deviceName, sizeof port->deviceName);

    termios settings{};
    if (translate(*params, settings) != 0)
        return -1;
    // Discards what was queued before the new settings apply.
    if (tcflush(port->fd, TCIFLUSH) != 0)
        return fail("Error: tcflush TCIFLUSH failed");
    if (tcflush(port->fd, TCOFLUSH) != 0)
        return fail("Error: tcflush TCOFLUSH failed");
    if (tcsetattr(port->fd, TCSANOW, &settings) != 0)
        return fail("Error: tcsetattr failed");
    return 0;
}

int closeSerialPort(SerialPort* port)
{
    if (port->fd >= 0)
        close(port->fd);
    // Makes a second close do nothing.
    port->fd = -1;
    return 0;
}

int readfromSerialPort(SerialPort* port, char* buffer, int n)
{
    // A negative n would turn into a huge size_t, so it becomes 0.
    return static_cast<int>(read(port->fd, buffer, std::max(n, 0)));
}

int writetoSerialPort(SerialPort* port, const char* data, int n)
{
    return static_cast<int>(write(port->fd, data, std::max(n, 0)));
}

int waitforoneSerialPort(SerialPort* port, long milliseconds)
{
    int mask = 0;
    return waitforallSerialPorts(&port, 1, &mask, milliseconds);
}

// Returns 0 once a port has something to report, with bit i of the mask set for ports[i]: ports 0
// and 2 give 5. A timeout gives -1, just like an error. Ports from index 32 on are polled but have
// no bit.
int waitforallSerialPorts(SerialPort** ports, int count, int* mask, long milliseconds)
{
    *mask = 0;
    std::vector<pollfd> descriptors(std::max(count, 0));
    for (int i = 0; i < count; ++i)
        descriptors[i] = {ports[i]->fd, POLLIN, 0};

    // For example, 1500 ms become 1 s and 500,000,000 ns.
    const timespec timeout{milliseconds / 1000, milliseconds % 1000 * 1'000'000};
    if (ppoll(descriptors.data(), descriptors.size(), &timeout, nullptr) <= 0)
        return -1;
    // POLLNVAL marks a descriptor that is not open, and one such port fails the whole call.
    if (std::ranges::any_of(descriptors, [](const pollfd& descriptor) { return descriptor.revents & POLLNVAL; }))
        return -1;

    for (int i = 0; i < std::min(count, maskBits); ++i)
        if (descriptors[i].revents != 0)
            *mask |= 1 << i;
    return 0;
}

int setRTSSerialPort(SerialPort* port, int on)
{
    int lines = 0;
    if (ioctl(port->fd, TIOCMGET, &lines) != 0)
        return fail("Can't read modem lines\n");
    // The other modem lines keep the state just read.
    lines = on ? lines | TIOCM_RTS : lines & ~TIOCM_RTS;
    if (ioctl(port->fd, TIOCMSET, &lines) != 0)
        return fail("Can't set modem lines\n");
    return 0;
}

int sendBreakSerialPort(SerialPort* port)
{
    // Duration 0 asks for a break of 0.25 to 0.5 seconds.
    tcsendbreak(port->fd, 0);
    return 0;
}

} // namespace KTX
