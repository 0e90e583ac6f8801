#pragma once

#include "support/Channel.h"

#include <termios.h>

namespace qv::test {

/// A pseudo-terminal that stands in for a serial line. The driver opens `path`; the test plays the device through the
/// Channel. It starts raw, and stays usable while the driver has it closed.
class Pty : public Channel {
public:
    Pty();

    const std::string& path() const { return slavePath; }

    /// The settings as the driver has left them. The kernel keeps a pseudo-terminal at 8 bits without parity.
    termios settings() const;

    /// Waits until the driver has set that speed, such as B9600. Bytes sent before it has may be flushed.
    [[nodiscard]] bool waitForSpeed(speed_t speed) const;

private:
    std::string slavePath;
    FileDescriptor slave;
};

} // namespace qv::test
