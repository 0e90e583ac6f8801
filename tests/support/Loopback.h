#pragma once

#include "core/io/UdpSocket.h"
#include "support/Channel.h"

#include <cstdint>

namespace qv::test {

/// A port for UDP and TCP that is free, that no other test process gets while this one lives, and that the kernel does
/// not hand out by itself.
std::uint16_t reservePort();

/// Waits until some socket is bound to the UDP port. Datagrams sent before that are lost.
[[nodiscard]] bool waitForUdpPort(std::uint16_t port);

/// A simulated server. It can be destroyed and made again on the same port.
class TcpListener {
public:
    explicit TcpListener(std::uint16_t port = reservePort());

    std::uint16_t port() const { return number; }

    /// A closed channel if no client came.
    Channel accept(const Deadline& deadline = patience);

private:
    std::uint16_t number;
    FileDescriptor socket;
};

/// Connects to a local port, trying until it listens. A closed channel if it never did.
Channel connectTo(std::uint16_t port, const Deadline& deadline = patience);

/// A simulated datagram peer.
class UdpPeer {
public:
    explicit UdpPeer(std::uint16_t port = reservePort());

    std::uint16_t port() const { return number; }
    void sendTo(std::uint16_t localPort, std::string_view bytes);

    /// The empty text if nothing came.
    std::string receive(const Deadline& deadline = patience);
    /// The port that the last datagram came from.
    std::uint16_t senderPort() const { return sender; }

private:
    std::uint16_t number;
    std::uint16_t sender = 0;
    UdpSocket socket;
};

} // namespace qv::test
