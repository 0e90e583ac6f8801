/*
 * Wraps a stream and its reader for one server. The address comes from configure(), so that must
 * run before connect(), and connect() before anything is sent or read.
 */
#include "ServerLink.h"

#include "tool/qv_ace_log.h"

namespace qv {
namespace {

constexpr int defaultPort = 12345;
constexpr std::chrono::seconds timeout{1};

bool isFailure(IoStatus status)
{
    return status != IoStatus::Done && status != IoStatus::Stopped;
}

} // namespace

void ServerLink::configure(const StringTable& attributes)
{
    server = SocketAddress::resolve(attributes.get("host"), attributes.getInt("port").value_or(defaultPort));
}

bool ServerLink::connect(const StopSignal& stop)
{
    // Bytes left from the old connection would otherwise be read as the beginning of the new one.
    reader.clear();
    const IoStatus status = stream.connect(server, timeout, stop);
    if (isFailure(status))
        logError("qv:Error %d connection failed for socket nr.: %d\n", errno, fd());
    return status == IoStatus::Done;
}

bool ServerLink::send(Bytes bytes, const StopSignal& stop)
{
    const IoStatus status = stream.send(bytes, timeout, stop);
    if (isFailure(status))
        logError("Error %d sending data!\n", errno);
    // A stop request gives false too, so the caller cannot take false for a logged failure.
    return status == IoStatus::Done;
}

} // namespace qv
