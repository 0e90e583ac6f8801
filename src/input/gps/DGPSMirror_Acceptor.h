#pragma once

#include "core/io/SocketAddress.h"
#include "input/gps/DGPSMirror_Handler.h"

#include <ace/Acceptor.h>
#include <ace/SOCK_Acceptor.h>

namespace qv {

/// The mirror server, whose clients get a copy of the corrections. It listens until it is destroyed.
class DGPSMirror_Acceptor final : public ACE_Acceptor<DGPSMirror_Handler, ACE_SOCK_Acceptor> {
public:
    explicit DGPSMirror_Acceptor(GPSDriver& driver) : driver(driver) {}

    /// Opens on the driver's reactor, with address reuse.
    bool listen(const SocketAddress& local);

    /// From the pointer that ACE gives to a new handler's `open`.
    static GPSDriver& driverOf(void* acceptor);

private:
    int handle_accept_error() override;

    GPSDriver& driver;
};

} // namespace qv
