#pragma once

#include "core/SourceNode.h"
#include "core/io/FileDescriptor.h"

#include <functional>

namespace qv {

/// Makes the request TIOCMGET or TIOCMSET on a device, and answers as ioctl does.
using ModemRequest = std::function<int(int fd, unsigned long request, int* lines)>;

/// Up to three switches on the modem-status lines of a serial port: CTS, DSR and CD are buttons 0, 1 and 2.
class SerButtonSource final : public SourceNode {
public:
    /// Raises DTR and RTS, which supply the switches. With a device that is not open, the source never emits.
    SerButtonSource(FileDescriptor device, ModemRequest request);

    /// Emits if the buttons have changed.
    void poll();

    /// Closes the device without lowering its lines.
    void close() { device.close(); }

private:
    void readLines();

    FileDescriptor device;
    ModemRequest request;
    /// As they were last read.
    int lines = 0;
};

} // namespace qv
