#include "serial/SerialPort.h"

#include "support/Capture.h"
#include "support/Files.h"
#include "support/Pty.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>

#include <cstdarg>
#include <cstring>
#include <optional>

namespace {

/// A pseudo-terminal has no modem lines. While this has a value, it stands in for them.
std::optional<int> modemLines;

} // namespace

extern "C" int ioctl(int fd, unsigned long request, ...) noexcept
{
    va_list arguments;
    va_start(arguments, request);
    int* argument = va_arg(arguments, int*);
    va_end(arguments);

    if (modemLines && request == TIOCMGET)
        *argument = *modemLines;
    else if (modemLines && request == TIOCMSET)
        modemLines = *argument;
    else
        return static_cast<int>(syscall(SYS_ioctl, fd, request, argument));
    return 0;
}

namespace qv::test {
namespace {

using namespace KTX;

struct Line {
    explicit Line(const std::string& path = "")
    {
        initSerialParams(&params);
        std::strcpy(params.deviceName, (path.empty() ? device.path() : path).c_str());
    }
    ~Line() { closeSerialPort(&port); }

    int open() { return openSerialPort(&port, &params); }

    std::string read()
    {
        char buffer[64];
        return {buffer, static_cast<std::size_t>(std::max(readfromSerialPort(&port, buffer, sizeof buffer), 0))};
    }

    Pty device;
    SerialParams params{};
    SerialPort port;
};

TEST(SerialPort, DefaultsAreRawBlockingWithHardwareHandshake)
{
    Line line;
    ASSERT_EQ(line.open(), 0);
    const termios settings = line.device.settings();
    EXPECT_EQ(settings.c_cflag, B1200 | CS8 | CLOCAL | CREAD | CRTSCTS);
    EXPECT_EQ(settings.c_iflag, IGNPAR);
    EXPECT_EQ(settings.c_oflag | settings.c_lflag, 0u);
    EXPECT_EQ(settings.c_cc[VMIN], 1);
    EXPECT_EQ(fcntl(line.port.fd, F_GETFL) & O_NONBLOCK, 0);
    EXPECT_EQ(line.port.deviceName, line.device.path());
}

TEST(SerialPort, SettingsReachTheDevice)
{
    Line line;
    line.params.bitrate = 115200;
    line.params.parity = 1;
    line.params.stopbits = 2;
    line.params.hardwareHandshake = 0;
    line.params.softwareHandshake = 1;
    // A pseudo-terminal drops PARENB, which the C library may report as a failure after applying the rest.
    line.open();
    const termios settings = line.device.settings();
    EXPECT_EQ(settings.c_cflag, B115200 | CS8 | CLOCAL | CREAD | CSTOPB | PARODD);
    EXPECT_EQ(settings.c_iflag, IGNPAR | INPCK | IXON | IXOFF);
}

TEST(SerialPort, BadSettingsAreNamedInOrderAndLeaveTheDeviceOpen)
{
    const struct {
        int bitrate, databits, parity, stopbits;
        const char* message;
    } cases[] = {
        {1800, 9, 3, 0, "Error: no such bitrate\n"},
        {9600, 9, 3, 0, "Error: only 5-8 databits\n"},
        {9600, 8, 3, 0, "Error: parity 0 for none 1 for odd or 2 for even\n"},
        {9600, 8, 0, 0, "Error: 1 or 2 stop bits\n"},
    };
    for (const auto& [bitrate, databits, parity, stopbits, message] : cases) {
        Line line;
        line.params.bitrate = bitrate;
        line.params.databits = databits;
        line.params.parity = parity;
        line.params.stopbits = stopbits;
        const OutputCapture output;
        EXPECT_EQ(line.open(), -1);
        EXPECT_EQ(output.text(), message);
        EXPECT_GE(line.port.fd, 0);
    }
}

TEST(SerialPort, WhatIsNoTerminalIsRefused)
{
    const OutputCapture output;
    Line missing(scratchPath("missing"));
    EXPECT_EQ(missing.open(), -1);
    EXPECT_EQ(missing.port.fd, -1);
    EXPECT_EQ(Line(writeFile("plain", "")).open(), -1);
    EXPECT_EQ(output.text(), "Error: sorry open failed\nError: tcflush TCIFLUSH failed\n");
}

TEST(SerialPort, NonBlockingTransfersAreByteExact)
{
    Line line;
    line.params.blocking = 0;
    ASSERT_EQ(line.open(), 0);
    char byte = 0;
    EXPECT_EQ(readfromSerialPort(&line.port, &byte, 1), -1);
    EXPECT_EQ(errno, EAGAIN);

    const std::string bytes("\r\n\0\x03\x11\xff", 6);
    EXPECT_EQ(writetoSerialPort(&line.port, bytes.data(), 6), 6);
    EXPECT_EQ(line.device.receive(6), bytes);
    line.device.send(bytes);
    ASSERT_EQ(waitforoneSerialPort(&line.port, 30000), 0);
    EXPECT_EQ(line.read(), bytes);
    EXPECT_EQ(sendBreakSerialPort(&line.port), 0);
}

TEST(SerialPort, CanonicalReadGivesOneLineWithCrAndNlSwapped)
{
    Line line;
    line.params.canonical = 1;
    line.params.crnlMapping = 1;
    ASSERT_EQ(line.open(), 0);
    line.device.send("AB\nCD\rEF\r");
    EXPECT_EQ(line.read(), "AB\rCD\n");
    EXPECT_EQ(line.read(), "EF\n");
}

TEST(SerialPort, WaitTellsWhichPortsHaveInputEvenAtHighDescriptors)
{
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);

    Line lines[3];
    SerialPort* ports[3];
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(lines[i].open(), 0);
        const FileDescriptor low(lines[i].port.fd);
        lines[i].port.fd = fcntl(low.get(), F_DUPFD, 1100);
        ports[i] = &lines[i].port;
    }
    int mask = -1;
    EXPECT_EQ(waitforallSerialPorts(ports, 3, &mask, 0), -1);
    EXPECT_EQ(mask, 0);

    lines[1].device.send("x");
    EXPECT_EQ(waitforallSerialPorts(ports, 3, &mask, 30000), 0);
    EXPECT_EQ(mask, 2);
    EXPECT_EQ(waitforoneSerialPort(ports[0], 5), -1);
}

TEST(SerialPort, RtsChangesAlone)
{
    Line line;
    ASSERT_EQ(line.open(), 0);
    {
        const OutputCapture output;
        EXPECT_EQ(setRTSSerialPort(&line.port, 1), -1);
        EXPECT_EQ(output.text(), "Can't read modem lines\n\n");
    }
    modemLines = TIOCM_DTR;
    EXPECT_EQ(setRTSSerialPort(&line.port, 1), 0);
    EXPECT_EQ(modemLines, TIOCM_DTR | TIOCM_RTS);
    EXPECT_EQ(setRTSSerialPort(&line.port, 0), 0);
    EXPECT_EQ(modemLines, TIOCM_DTR);
    modemLines.reset();
}

} // namespace
} // namespace qv::test
