#pragma once

#include "core/HandOver.h"
#include "core/Worker.h"
#include "core/io/UdpSocket.h"
#include "network/NetworkSource.h"

namespace qv {

/// One incoming UDP socket, with the thread that reads it and the sources that it feeds. The main thread calls all
/// that is public. A subclass calls `close` in its destructor.
class NetworkReceiver {
public:
    /// The group or the server, as configured.
    struct Key {
        std::string host;
        std::uint16_t port;

        bool operator==(const Key&) const = default;
    };

    /// A host that does not resolve is logged, and then nothing is received.
    explicit NetworkReceiver(Key key);
    virtual ~NetworkReceiver() = default;

    /// A new source, which is not owned; null if the station has one.
    NetworkSource* addSource(int station);

    void start();
    void passOn() { readings.passOn(); }
    void close();

    const Key key;

protected:
    /// Whether the socket is ready for `run`.
    virtual bool open() = 0;
    virtual void run(MutableBytes buffer, const StopSignal& stop) = 0;

    /// Stores the events of a datagram. False if it is no event datagram.
    bool processRecord(Bytes datagram);

    const std::optional<SocketAddress> address;
    UdpSocket socket;

private:
    HandOver readings;
    Worker worker;
};

/// Receives what is sent to a group.
class MulticastReceiver final : public NetworkReceiver {
public:
    using NetworkReceiver::NetworkReceiver;
    ~MulticastReceiver() override { close(); }

private:
    bool open() override;
    void run(MutableBytes buffer, const StopSignal& stop) override { runMulticastReceiver(buffer, stop); }
    void runMulticastReceiver(MutableBytes buffer, const StopSignal& stop);
};

/// Subscribes to a unicast sender, again after every quiet second, and takes datagrams from that sender only.
class UnicastReceiver final : public NetworkReceiver {
public:
    using NetworkReceiver::NetworkReceiver;
    ~UnicastReceiver() override { close(); }

private:
    bool open() override;
    void run(MutableBytes buffer, const StopSignal& stop) override { runUnicastTransceiver(buffer, stop); }
    void runUnicastTransceiver(MutableBytes buffer, const StopSignal& stop);
    bool awaitServer(MutableBytes buffer, const Deadline& deadline, const StopSignal& stop);

    ReportOnce stranger;
};

} // namespace qv
