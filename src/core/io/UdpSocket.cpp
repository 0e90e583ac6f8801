#include "core/io/UdpSocket.h"

#include <ace/INET_Addr.h>
#include <ace/SOCK_Dgram.h>

namespace qv {
namespace {

/// ACE's socket classes do not close their handle when they go, so one can be made for a single call.
ACE_SOCK_Dgram borrow(int fd)
{
    ACE_SOCK_Dgram socket;
    socket.set_handle(fd);
    return socket;
}

} // namespace

bool UdpSocket::open(std::uint16_t port, bool reuseAddress)
{
    close();
    ACE_SOCK_Dgram opened;
    if (opened.open(SocketAddress{INADDR_ANY, port}.toAce(), PF_INET, 0, reuseAddress) != 0)
        return false;
    opened.enable(ACE_CLOEXEC);
    socket = FileDescriptor(opened.get_handle());
    return true;
}

bool UdpSocket::sendTo(const SocketAddress& receiver, Bytes bytes) const
{
    return borrow(fd()).send(bytes.data(), bytes.size(), receiver.toAce(), MSG_DONTWAIT) >= 0;
}

UdpSocket::Datagram UdpSocket::receive(MutableBytes buffer, const Deadline& deadline, const StopSignal& stop) const
{
    const ACE_SOCK_Dgram source = borrow(fd());
    ACE_INET_Addr sender;
    for (;;) {
        if (const IoStatus status = stop.waitFor(fd(), POLLIN, deadline); status != IoStatus::Done)
            return {status, {}, {}};
        const ssize_t count = source.recv(buffer.data(), buffer.size(), sender, MSG_DONTWAIT);
        if (count >= 0)
            return {IoStatus::Done, buffer.first(count), SocketAddress::fromAce(sender)};
        if (!shouldRetry())
            return {IoStatus::Failed, {}, {}};
    }
}

} // namespace qv
