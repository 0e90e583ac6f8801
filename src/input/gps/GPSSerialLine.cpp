#include "input/gps/GPSSerialLine.h"

#include <ace/DEV_Connector.h>
#include <sys/ioctl.h>
#include <termios.h>

namespace qv {
namespace {

/// ACE leaves some of the terminal's character processing as the last user had it.
bool makeRaw(int fd)
{
    termios settings{};
    if (tcgetattr(fd, &settings) != 0)
        return false;
    cfmakeraw(&settings);
    return tcsetattr(fd, TCSANOW, &settings) == 0;
}

bool setFraming(const ACE_TTY_IO& tty, int baudrate)
{
    ACE_TTY_IO::Serial_Params params;
    params.baudrate = baudrate;
    params.databits = 8;
    params.paritymode = "none";
    params.stopbits = 1;
    params.rcvenb = true;
    params.modem = false;
    params.readmincharacters = 1;
    params.readtimeoutmsec = -1;
    // On Linux `rtsenb` means hardware flow control, which would hold the corrections back on a three-wire cable.
    params.rtsenb = 0;
    params.ctsenb = params.dsrenb = params.xinenb = params.xoutenb = false;
    return tty.control(ACE_TTY_IO::SETPARAMS, &params) == 0;
}

/// A device without modem lines refuses, and works all the same.
void raiseRts(int fd)
{
    int line = TIOCM_RTS;
    ioctl(fd, TIOCMBIS, &line);
}

} // namespace

bool GPSSerialLine::open(const std::string& device, int baudrate)
{
    // Without O_NONBLOCK the call would wait for a carrier.
    constexpr int flags = O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
    if (ACE_DEV_Connector().connect(tty, ACE_DEV_Addr(device.c_str()), nullptr, ACE_Addr::sap_any, 0, flags) != 0)
        return false;
    if (!makeRaw(fd()) || !setFraming(tty, baudrate))
        return false;
    raiseRts(fd());
    return true;
}

} // namespace qv
