#pragma once

#include "core/io/SocketAddress.h"
#include "core/io/StreamIo.h"

namespace qv {

/// An IPv4 datagram socket. One thread may receive while another sends; it is closed only after both are done.
class UdpSocket {
public:
    struct Datagram {
        IoStatus status;
        /// Within the caller's buffer, cut to its size.
        Bytes bytes;
        SocketAddress sender;
        /// Which of this machine's addresses it came to; 0 without `noteLocalHosts`.
        std::uint32_t localHost = 0;
    };

    /// Binds the port (0 for any) on every local address. On failure errno says why.
    bool open(std::uint16_t port, bool reuseAddress = false);
    bool close() { return socket.close(); }
    bool isOpen() const { return socket.isOpen(); }
    int fd() const { return socket.get(); }

    /// Joins the group on every interface that can, and shuts out the groups that other sockets have joined. False,
    /// with errno set, if no interface could.
    bool joinGroup(std::uint32_t group) const;
    /// Multicast datagrams leave by the interface with this name or address.
    bool setMulticastInterface(const std::string& interface) const;

    /// Never waits: fails if the socket cannot take the datagram at once.
    bool sendTo(const SocketAddress& receiver, Bytes bytes) const;

    // A peer that checks who answers needs the answer to come from the address that it asked.
    bool noteLocalHosts() const;
    /// As `sendTo`, from that address of this machine.
    bool sendFrom(std::uint32_t localHost, const SocketAddress& receiver, Bytes bytes) const;

    Datagram receive(MutableBytes buffer, const Deadline& deadline, const StopSignal& stop) const;

    /// Hands every Datagram to the handler until the signal is raised. False, with errno set, after a receive error.
    template <class Handler>
    [[nodiscard]] bool receiveUntilStopped(MutableBytes buffer, const StopSignal& stop, Handler handler) const
    {
        for (;;) {
            const Datagram datagram = receive(buffer, Deadline::never(), stop);
            if (datagram.status != IoStatus::Done)
                return datagram.status == IoStatus::Stopped;
            handler(datagram);
        }
    }

private:
    FileDescriptor socket;
};

} // namespace qv
