/*
 * Sends and receives IPv4 datagrams on one owned descriptor. Simple calls go through a short-lived
 * ACE object that borrows the descriptor, while those that concern the local address use sendmsg
 * and recvmsg with a control item. After noteLocalHosts, a receiver can pass a datagram's
 * localHost and sender to sendFrom, and the answer then leaves from the address that was asked.
 * Addresses are swapped between host and network order here.
 */
#include "core/io/UdpSocket.h"

#include <ace/INET_Addr.h>
#include <ace/SOCK_Dgram.h>
#include <net/if.h>

#include <cstring>
#include <memory>

namespace qv {
namespace {

/// ACE's socket classes do not close their handle when they go, so one can be made for a single call.
ACE_SOCK_Dgram borrow(int fd)
{
    ACE_SOCK_Dgram socket;
    socket.set_handle(fd);
    return socket;
}

/// What sendmsg and recvmsg take for one datagram with its local address, which ACE cannot set.
struct Message {
    // The cast serves iovec, which has one type for both directions. sendmsg only reads the bytes,
    // and receive passes a buffer that may be written.
    Message(const std::uint8_t* bytes, std::size_t size) : data{const_cast<std::uint8_t*>(bytes), size} {}
    // The header points at the other members, and a copy's header would still point at those of
    // the original.
    Message(const Message&) = delete;

    void setLocalHost(std::uint32_t host)
    {
        // The interface index 0 leaves the choice of interface to the system; only the source
        // address is set.
        const in_pktinfo info{0, {htonl(host)}, {}};
        cmsghdr* item = CMSG_FIRSTHDR(&header);
        item->cmsg_level = IPPROTO_IP;
        item->cmsg_type = IP_PKTINFO;
        item->cmsg_len = CMSG_LEN(sizeof info);
        std::memcpy(CMSG_DATA(item), &info, sizeof info);
    }

    std::uint32_t localHost() const
    {
        in_pktinfo info{};
        // recvmsg cuts the control length to what it filled in, so without an item there is no
        // first header and the result is 0.
        if (cmsghdr* item = CMSG_FIRSTHDR(&header); item && item->cmsg_type == IP_PKTINFO)
            std::memcpy(&info, CMSG_DATA(item), sizeof info);
        return ntohl(info.ipi_spec_dst.s_addr);
    }

    sockaddr_in peer{};
    iovec data;
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(in_pktinfo))] = {};
    // Takes the addresses and sizes of the members above.
    msghdr header{&peer, sizeof peer, &data, 1, control, sizeof control, 0};
};

} // namespace

bool UdpSocket::open(std::uint16_t port, bool reuseAddress)
{
    // The earlier socket goes first, so that the same port can be bound again.
    close();
    ACE_SOCK_Dgram opened;
    if (opened.open(SocketAddress{INADDR_ANY, port}.toAce(), PF_INET, 0, reuseAddress) != 0)
        return false;
    opened.enable(ACE_CLOEXEC);
    socket = FileDescriptor(opened.get_handle());
    return true;
}

bool UdpSocket::joinGroup(std::uint32_t group) const
{
    const ACE_SOCK_Dgram member = borrow(fd());
    // By default Linux delivers groups joined by any socket on the machine. This must be off
    // before the queue is emptied below, or more of them could arrive afterwards. An empty read
    // discards one whole datagram, and the loop ends when none is left.
    int allGroups = 0;
    if (member.set_option(IPPROTO_IP, IP_MULTICAST_ALL, &allGroups, sizeof allGroups) != 0)
        return false;
    // What has come since the port was bound was meant for others.
    while (recv(fd(), nullptr, 0, MSG_DONTWAIT) >= 0) {
    }

    // ACE's own walk over the interfaces leaves out the loopback one.
    const std::unique_ptr<struct if_nameindex, decltype(&if_freenameindex)> list(if_nameindex(), &if_freenameindex);
    bool joined = false;
    // The list ends with an entry whose index is 0. A null list, after a failure, joins nothing.
    for (const auto* interface = list.get(); interface && interface->if_index != 0; ++interface) {
        ip_mreqn request{{htonl(group)}, {}, static_cast<int>(interface->if_index)};
        // The |= still makes the call after a success, so one interface that refuses does not keep
        // the others from joining.
        joined |= member.set_option(IPPROTO_IP, IP_ADD_MEMBERSHIP, &request, sizeof request) == 0;
    }
    return joined;
}

bool UdpSocket::setMulticastInterface(const std::string& interface) const
{
    return borrow(fd()).set_nic(interface.c_str(), AF_INET) == 0;
}

bool UdpSocket::sendTo(const SocketAddress& receiver, Bytes bytes) const
{
    return borrow(fd()).send(bytes.data(), bytes.size(), receiver.toAce(), MSG_DONTWAIT) >= 0;
}

// Has the system attach the local address to each datagram received from now on, which
// Message::localHost reads.
bool UdpSocket::noteLocalHosts() const
{
    int on = 1;
    return borrow(fd()).set_option(IPPROTO_IP, IP_PKTINFO, &on, sizeof on) == 0;
}

bool UdpSocket::sendFrom(std::uint32_t localHost, const SocketAddress& receiver, Bytes bytes) const
{
    Message message(bytes.data(), bytes.size());
    message.peer = {AF_INET, htons(receiver.port), {htonl(receiver.host)}, {}};
    message.setLocalHost(localHost);
    return sendmsg(fd(), &message.header, MSG_DONTWAIT) >= 0;
}

UdpSocket::Datagram UdpSocket::receive(MutableBytes buffer, const Deadline& deadline, const StopSignal& stop) const
{
    for (;;) {
        if (const IoStatus status = stop.waitFor(fd(), POLLIN, deadline); status != IoStatus::Done)
            return {status, {}, {}};
        // Made anew for each try, because recvmsg overwrites the lengths in the header.
        Message message(buffer.data(), buffer.size());
        const ssize_t count = recvmsg(fd(), &message.header, MSG_DONTWAIT);
        if (count >= 0) {
            const SocketAddress sender{ntohl(message.peer.sin_addr.s_addr), ntohs(message.peer.sin_port)};
            return {IoStatus::Done, buffer.first(count), sender, message.localHost()};
        }
        // A datagram can vanish between the wait and the read, for instance on a bad checksum.
        // That gives EAGAIN, and the wait starts again.
        if (!shouldRetry())
            return {IoStatus::Failed, {}, {}};
    }
}

} // namespace qv
