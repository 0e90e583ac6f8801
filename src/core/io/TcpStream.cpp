/*
 * Opens a client connection without blocking in the connect call itself. ACE starts the
 * connection, then the stop signal's wait watches for its outcome, and only a completed connection
 * becomes the object's socket. On any other end the local owner closes the descriptor and the
 * object stays unconnected.
 */
#include "core/io/TcpStream.h"

#include <ace/INET_Addr.h>
#include <ace/SOCK_Connector.h>
#include <netinet/tcp.h>

namespace qv {
namespace {

IoStatus awaitConnection(int fd, const Deadline& deadline, const StopSignal& stop)
{
    if (const IoStatus status = stop.waitFor(fd, POLLOUT, deadline); status != IoStatus::Done)
        return status;
    int error = 0;
    socklen_t length = sizeof error;
    // A refused connection also makes the socket writable, so its outcome must be asked for. It
    // goes into errno for the caller.
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
        return IoStatus::Failed;
    errno = error;
    return error == 0 ? IoStatus::Done : IoStatus::Failed;
}

} // namespace

IoStatus TcpStream::connect(const std::optional<SocketAddress>& server, const Deadline& deadline,
                            const StopSignal& stop)
{
    close();
    if (!server) {
        errno = EDESTADDRREQ;
        return IoStatus::Failed;
    }

    // A time-out of zero only begins the connection, so that the wait for it can be one that a stop request ends.
    ACE_SOCK_Stream stream;
    if (ACE_SOCK_Connector().connect(stream, server->toAce(), &ACE_Time_Value::zero) != 0 && errno != EWOULDBLOCK)
        return IoStatus::Failed;
    // Owned from here on, as ACE's stream does not close its handle.
    FileDescriptor pending(stream.get_handle());
    stream.enable(ACE_NONBLOCK);
    stream.enable(ACE_CLOEXEC);
    int on = 1;
    // Sends small messages at once instead of holding them back to be joined.
    stream.set_option(IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);

    const IoStatus status = awaitConnection(pending.get(), deadline, stop);
    if (status == IoStatus::Done)
        socket = std::move(pending);
    return status;
}

} // namespace qv
