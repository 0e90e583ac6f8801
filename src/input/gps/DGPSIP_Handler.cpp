/*
 * Keeps a connection to a correction server, passing its data to the driver and reporting the
 * position in return. The reactor calls handle_input for received bytes, while the driver calls
 * newData for parsed sentences. Outside open and disconnect, an open stream means that the handler
 * is registered with both, so disconnect can undo everything or do nothing.
 */
#include "input/gps/DGPSIP_Handler.h"

#include "input/gps/GPSDriver.h"
#include "tool/Format.h"

#include <ace/Reactor.h>

#include <climits>

namespace qv {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t largestChunk = 4096;
constexpr int fixesPerReport = 10;

struct Attempt {
    std::chrono::seconds delay;
    std::chrono::seconds timeout;
};
// The delays add up to 30 s and the timeouts to 31 s, so a lost server can occupy the reactor's
// thread for about a minute before the handler gives up.
constexpr Attempt reconnectionAttempts[] = {{0s, 1s}, {2s, 2s}, {4s, 4s}, {8s, 8s}, {16s, 16s}};

/// Keeps a server that accepts and hangs up at once from making the thread spin.
constexpr auto leastTimeBetweenLogins = 100ms;

std::string loginText()
{
    // HOST_NAME_MAX does not count the terminating zero.
    char host[HOST_NAME_MAX + 1] = {};
    gethostname(host, sizeof host);
    return formatText("HELO %s GPSDriver 0.1\r\nR\r\n", host);
}

std::string reportText(const GPGGA& gga)
{
    // The satellite count is converted because %0.1f takes a double: 8 is sent as 8.0.
    return formatText("R %0.2f %0.2f %0.2f -- 1 1.00e+00 1.00e+00 1.00e+00 %0.1f %0.1f\n", gga.latitude, gga.longitude,
                      gga.geoidHeight, gga.hdop, static_cast<double>(gga.satellites));
}

} // namespace

DGPSIP_Handler::DGPSIP_Handler(GPSDriver& driver, const std::optional<SocketAddress>& server)
    : ACE_Event_Handler(driver.getReactor()), driver(driver), remoteAddress(server)
{}

DGPSIP_Handler::~DGPSIP_Handler()
{
    disconnect();
}

bool DGPSIP_Handler::open(const Deadline& deadline)
{
    // The listener is added only when all three steps have succeeded, so a failure has just the
    // stream to undo.
    if (stream.connect(remoteAddress, deadline, driver.stopSignal()) != IoStatus::Done || !send(loginText()) ||
        reactor()->register_handler(this, READ_MASK) != 0) {
        stream.close();
        return false;
    }
    earliestReconnection = leastTimeBetweenLogins;
    driver.addListener(this);
    return true;
}

int DGPSIP_Handler::handle_input(ACE_HANDLE)
{
    std::uint8_t buffer[largestChunk];
    const auto [status, bytes] = readSome(stream.fd(), buffer, 0s, driver.stopSignal());
    if (status == IoStatus::Closed || status == IoStatus::Failed)
        return reconnect() ? 0 : -1;
    if (status == IoStatus::Done)
        driver.send_rtcm(asText(bytes).data(), bytes.size());
    return 0;
}

int DGPSIP_Handler::handle_close(ACE_HANDLE, ACE_Reactor_Mask)
{
    disconnect();
    return 0;
}

void DGPSIP_Handler::newData(const GPResult* result, const char*, void*)
{
    // Only position sentences count, so every tenth of them is reported, whatever comes between.
    const auto* gga = result->as<GPGGA>();
    if (!gga || ++fixesSinceReport < fixesPerReport)
        return;
    fixesSinceReport = 0;
    // A failure shows as the end of the input, too, and is dealt with there.
    send(reportText(*gga));
}

bool DGPSIP_Handler::reconnect()
{
    disconnect();
    driver.stopSignal().pause(earliestReconnection);
    for (const Attempt& attempt : reconnectionAttempts) {
        if (!driver.stopSignal().pause(attempt.delay))
            return false;
        if (open(attempt.timeout))
            return true;
    }
    return false;
}

void DGPSIP_Handler::disconnect()
{
    if (!stream.isOpen())
        return;
    driver.removeListener(this);
    // Without DONT_CALL, the reactor would call handle_close, which leads back here with the
    // stream still open. The stream is closed afterwards because the reactor asks get_handle for
    // its descriptor.
    reactor()->remove_handler(this, READ_MASK | DONT_CALL);
    stream.close();
}

bool DGPSIP_Handler::send(std::string_view text)
{
    return stream.send(asBytes(text), Deadline::never(), driver.stopSignal()) == IoStatus::Done;
}

} // namespace qv
