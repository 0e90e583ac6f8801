/*
 * Accepts mirror clients on the driver's reactor and lets each new handler find its driver.
 */
#include "input/gps/DGPSMirror_Acceptor.h"

#include "input/gps/GPSDriver.h"

namespace qv {

bool DGPSMirror_Acceptor::listen(const SocketAddress& local)
{
    constexpr int acceptAllWaiting = 1;
    constexpr int reuseAddress = 1;
    if (open(local.toAce(), driver.getReactor(), ACE_NONBLOCK, acceptAllWaiting, reuseAddress) != 0)
        return false;
    acceptor().enable(ACE_CLOEXEC);
    return true;
}

GPSDriver& DGPSMirror_Acceptor::driverOf(void* acceptor)
{
    // The void pointer was made from an ACE_Acceptor pointer, so it must return to that type
    // before the downcast.
    return static_cast<DGPSMirror_Acceptor*>(static_cast<ACE_Acceptor*>(acceptor))->driver;
}

int DGPSMirror_Acceptor::handle_accept_error()
{
    // Returning 0 keeps the acceptor registered.
    driver.pauseAfterError();
    return 0;
}

} // namespace qv
