#pragma once

#include "core/io/SocketAddress.h"

namespace qv {

/// What a GPSDriver opens.
struct GPSSettings {
    static constexpr int defaultBaudrate = 9600;
    static constexpr int defaultDgpsPort = 2101;
    static constexpr int noMirror = -1;

    GPSSettings() = default;
    /// Looks the server's name up, which can block and which no stop request ends.
    GPSSettings(std::string device, int baudrate, std::string dgpsServer, int dgpsPort, int mirrorPort,
                std::string rtcmDevice);

    std::string device;
    int baudrate = defaultBaudrate;
    /// Empty for no corrections.
    std::string dgpsServer;
    int dgpsPort = defaultDgpsPort;
    int mirrorPort = noMirror;
    /// Empty to send the corrections to the receiver.
    std::string rtcmDevice;

    /// None if the name is unknown or the number is no port.
    std::optional<SocketAddress> dgpsAddress;
    /// Every local address; none if the number is no port.
    std::optional<SocketAddress> mirrorAddress;
};

} // namespace qv
