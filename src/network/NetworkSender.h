#pragma once

#include "core/Mutex.h"
#include "core/Worker.h"
#include "core/io/UdpSocket.h"
#include "network/Datagram.h"
#include "network/NetworkSink.h"

namespace qv {

/// One outgoing UDP socket, shared by the sinks that name the same destination. Main thread only.
class NetworkSender {
public:
    /// What tells two senders of one kind apart. A unicast sender has no group.
    struct Key {
        std::string group;
        std::uint16_t port;
        std::string interface;

        bool operator==(const Key&) const = default;
    };

    explicit NetworkSender(Key key) : key(std::move(key)) {}
    virtual ~NetworkSender() = default;

    /// The sink is not owned.
    void add(NetworkSink& sink);

    /// Opens the socket, or ends the process with status 1.
    virtual void start() = 0;
    virtual void close();

    /// Sends the stations that have changed since the last call.
    void sendChanged()
    {
        if (std::ranges::any_of(sinks, &NetworkSink::hasChanged))
            encodeAndSend();
    }

    const Key key;

protected:
    struct Destination {
        SocketAddress address;
        /// The address of this machine that a client has subscribed to, and takes datagrams from; 0 for a group.
        std::uint32_t localHost = 0;
        /// A pulled cable fails every send, so only the first of a run is logged.
        bool failing = false;
    };

    virtual void send(Bytes datagram) = 0;
    void open(std::uint16_t localPort);
    void sendTo(Destination& destination, Bytes datagram);

    UdpSocket socket;

private:
    void encodeAndSend();
    void encode(const NetworkSink& sink);

    std::vector<NetworkSink*> sinks;
    std::int16_t maxStation = 0;
    DatagramEncoder encoder;
    std::string eventText;
    ReportOnce oversized;
};

/// Sends to a group. If that does not resolve, which is logged, it sends nothing.
class MulticastSender final : public NetworkSender {
public:
    explicit MulticastSender(Key key);

    void start() override;

private:
    void send(Bytes datagram) override;

    std::optional<Destination> group;
};

/// Sends to whoever has subscribed. A thread of its own takes the requests.
class UnicastSender final : public NetworkSender {
public:
    using NetworkSender::NetworkSender;

    void start() override;
    void close() override;

private:
    void send(Bytes datagram) override;
    void runUnicastTransceiver();
    void serve(const UdpSocket::Datagram& request);

    Mutex mutex;
    /// In the order of subscription; under the mutex.
    std::vector<Destination> clients;
    Worker worker;
};

} // namespace qv
