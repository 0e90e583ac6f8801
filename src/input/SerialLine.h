#pragma once

#include "core/io/StreamIo.h"
#include "serial/SerialPort.h"

#include <array>
#include <string_view>

namespace qv {

/// A tracker's serial port: 8 data bits, no parity, 1 stop bit, non-blocking. One thread uses it at a time, so a module
/// opens it before its worker starts and closes it after the worker has ended.
class SerialLine {
public:
    enum class Handshake { None, Hardware };

    SerialLine() = default;
    SerialLine(const SerialLine&) = delete;
    SerialLine& operator=(const SerialLine&) = delete;
    ~SerialLine() { close(); }

    /// The name is cut to 255 characters.
    void setDevice(std::string_view name);
    const char* device() const { return port.deviceName; }

    /// Does nothing to a line that is open.
    [[nodiscard]] bool open(int bitrate, Handshake handshake);
    void close();
    bool isOpen() const { return port.fd >= 0; }
    int fd() const { return port.fd; }

    /// Answers input as soon as there is some, good until the next call; nothing once the deadline has passed or the
    /// signal is raised. A pulled cable looks like a silent device.
    Bytes read(const Deadline& deadline, const StopSignal& stop);

    /// Never waits. What a stalled line cannot take is lost, and the device's silence then tells the driver.
    void write(std::string_view bytes);

    void setRts(bool on) { KTX::setRTSSerialPort(&port, on); }

private:
    KTX::SerialPort port;
    std::array<std::uint8_t, 4096> buffer{};
};

} // namespace qv
