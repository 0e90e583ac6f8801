/*
 * Keeps a service connected across failures. A failed call closes the descriptor, and the next
 * connect() finds it closed and tries again. The time of the next attempt outlives each call, so
 * the pause also holds when the connection breaks between calls.
 */
#include "dravik/DravikConnection.h"

#include "tool/qv_ace_log.h"

#include <plox.h>

namespace qv {
namespace {

constexpr std::chrono::seconds retryPause{5};
/// Keeps a service that accepts and hangs up at once from making the loop spin.
constexpr std::chrono::seconds leastTimeBetweenConnections{1};

} // namespace

DravikConnection::DravikConnection(std::string serviceName, const StringTable& attributes)
    : service(std::move(serviceName)), host(attributes.get("host")), port(attributes.get("port")),
      parameters("-sdelay " + attributes.get("sdelay") + " -udelay " + attributes.get("udelay") +
                 " -cmdpipe ./cmdpipe.fifo -statpipe ./statpipe.fifo")
{}

bool DravikConnection::connect(const StopSignal& stop, Report report)
{
    while (!descriptor.isOpen()) {
        // The deadline starts at zero seconds, so the very first attempt does not wait.
        if (!stop.pause(nextAttempt))
            return false;
        const int result = plox_connect(host.c_str(), port.c_str(), service.c_str(), parameters.c_str());
        if (result < 1) {
            report(std::nullopt);
            nextAttempt = retryPause;
            continue;
        }
        descriptor = FileDescriptor(result);
        report(result);
        nextAttempt = leastTimeBetweenConnections;
        // If the start message fails, the descriptor is closed again and the loop goes round once
        // more, after the shorter pause.
        if (plox_send_start(result) < 0)
            giveUp();
    }
    return true;
}

Bytes DravikConnection::receive(MutableBytes buffer, int timeoutMs)
{
    auto* data = reinterpret_cast<char*>(buffer.data());
    auto length = static_cast<int>(buffer.size());
    // The length comes back as 0 for a record that is too long or unfinished. That gives an empty
    // view but keeps the connection, unlike a negative answer.
    if (plox_recv_output(fd(), &data, &length, timeoutMs) >= 0)
        return buffer.first(length);
    giveUp();
    return {};
}

void DravikConnection::send(Bytes record)
{
    if (plox_send_input(fd(), record.data(), static_cast<int>(record.size())) < 0)
        giveUp();
}

void DravikConnection::giveUp()
{
    logError("qv:Lost the Dravik %s service at %s:%s\n", service.c_str(), host.c_str(), port.c_str());
    disconnect();
}

} // namespace qv
