#pragma once

#include "core/io/TcpStream.h"
#include "input/gps/GPSListener.h"

#include <ace/Event_Handler.h>

namespace qv {

class GPSDriver;

/// The client of a correction server: logs in, reports the position now and then, and hands what it receives to the
/// driver, which owns it. One that has given up its server stays idle until the driver closes.
class DGPSIP_Handler final : public ACE_Event_Handler, public GPSListener {
public:
    DGPSIP_Handler(GPSDriver& driver, const std::optional<SocketAddress>& server);
    ~DGPSIP_Handler() override;

    /// Connects, logs in, and registers with the reactor and as the driver's listener.
    bool open(const Deadline& deadline);

    ACE_HANDLE get_handle() const override { return stream.fd(); }
    /// After a loss it connects again, and the reactor serves nothing else meanwhile.
    int handle_input(ACE_HANDLE) override;
    int handle_close(ACE_HANDLE, ACE_Reactor_Mask) override;

    void newData(const GPResult* result, const char* line, void* userData) override;

private:
    bool reconnect();
    void disconnect();
    bool send(std::string_view text);

    GPSDriver& driver;
    const std::optional<SocketAddress> remoteAddress;
    TcpStream stream;
    Deadline earliestReconnection = Deadline::never();
    int fixesSinceReport = 0;
};

} // namespace qv
