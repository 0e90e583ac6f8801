/*
 * Opens a pseudo-terminal whose master end is the Channel, and starts it raw at a known speed. A
 * slave descriptor of its own lets it read the settings that the driver makes.
 */
#include "support/Pty.h"

#include <fcntl.h>

#include <cstdlib>
#include <stdexcept>

namespace qv::test {

Pty::Pty() : Channel(FileDescriptor(posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC)))
{
    char name[64] = {};
    if (grantpt(fd()) != 0 || unlockpt(fd()) != 0 || ptsname_r(fd(), name, sizeof name) != 0)
        throw std::runtime_error("cannot open a pseudo-terminal");
    slavePath = name;
    // Stays open because on Linux reading the master fails once no slave descriptor is left, which
    // would end the Channel whenever the driver closes the line.
    slave = FileDescriptor(open(name, O_RDWR | O_NOCTTY | O_CLOEXEC));

    // A speed that no driver sets, so that waitForSpeed sees the change.
    termios raw = settings();
    cfmakeraw(&raw);
    cfsetspeed(&raw, B50);
    tcsetattr(slave.get(), TCSANOW, &raw);
}

termios Pty::settings() const
{
    termios current{};
    tcgetattr(slave.get(), &current);
    return current;
}

bool Pty::waitForSpeed(speed_t speed) const
{
    return waitUntil([&] {
        const termios current = settings();
        return cfgetospeed(&current) == speed;
    });
}

} // namespace qv::test
