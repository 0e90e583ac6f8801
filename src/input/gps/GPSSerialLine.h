#pragma once

#include <ace/TTY_IO.h>

#include <string>

namespace qv {

/// The line to a receiver or to its input for corrections: non-blocking, raw, 8N1, without flow control, RTS raised.
class GPSSerialLine {
public:
    GPSSerialLine() = default;
    GPSSerialLine(const GPSSerialLine&) = delete;
    GPSSerialLine& operator=(const GPSSerialLine&) = delete;
    ~GPSSerialLine() { tty.close(); }

    /// False if the device cannot be opened, is no terminal or lacks that bit rate.
    bool open(const std::string& device, int baudrate);

    int fd() const { return tty.get_handle(); }

private:
    ACE_TTY_IO tty;
};

} // namespace qv
