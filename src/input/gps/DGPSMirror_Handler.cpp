/*
 * Serves one mirror client: open enters it in the driver's list, send writes corrections to it,
 * and the destructor takes it out again.
 */
#include "input/gps/DGPSMirror_Handler.h"

#include "core/io/StreamIo.h"
#include "input/gps/DGPSMirror_Acceptor.h"
#include "input/gps/GPSDriver.h"
#include "tool/Format.h"

#include <netinet/tcp.h>

namespace qv {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t largestRead = 4096;

/// How long a client whose buffers are full may hold up the receiver and the other clients.
constexpr auto sendTimeout = 2s;

} // namespace

DGPSMirror_Handler::~DGPSMirror_Handler()
{
    // Null if open failed before the client was added.
    if (driver)
        driver->removeClient(this);
}

int DGPSMirror_Handler::open(void* acceptor)
{
    if (ACE_Svc_Handler::open(acceptor) != 0)
        return -1;
    peer().enable(ACE_CLOEXEC);
    int on = 1;
    // Small corrections go out at once instead of waiting to be merged with later ones.
    peer().set_option(IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);

    driver = &DGPSMirror_Acceptor::driverOf(acceptor);
    driver->addClient(this);
    return 0;
}

int DGPSMirror_Handler::handle_input(ACE_HANDLE)
{
    std::uint8_t buffer[largestRead];
    // Unread bytes would make the reactor call again and again. Reading also reveals that the
    // client has left, and -1 then makes the reactor close the handler.
    const auto [status, bytes] = readSome(get_handle(), buffer, 0s, driver->stopSignal());
    if (status == IoStatus::Done && driver->getDebug())
        print("DGPSMirror_Handler received %i bytes\n", static_cast<int>(bytes.size()));
    return status == IoStatus::Closed || status == IoStatus::Failed ? -1 : 0;
}

bool DGPSMirror_Handler::send(Bytes corrections)
{
    return writeAll(get_handle(), corrections, sendTimeout, driver->stopSignal()) == IoStatus::Done;
}

} // namespace qv
