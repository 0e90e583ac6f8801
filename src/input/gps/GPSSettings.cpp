#include "input/gps/GPSSettings.h"

#include <utility>

namespace qv {

GPSSettings::GPSSettings(std::string device, int baudrate, std::string dgpsServer, int dgpsPort, int mirrorPort,
                         std::string rtcmDevice)
    : device(std::move(device)), baudrate(baudrate), dgpsServer(std::move(dgpsServer)), dgpsPort(dgpsPort),
      mirrorPort(mirrorPort), rtcmDevice(std::move(rtcmDevice)),
      dgpsAddress(SocketAddress::resolve(this->dgpsServer, dgpsPort))
{
    if (std::in_range<std::uint16_t>(mirrorPort))
        mirrorAddress = SocketAddress{.port = static_cast<std::uint16_t>(mirrorPort)};
}

} // namespace qv
