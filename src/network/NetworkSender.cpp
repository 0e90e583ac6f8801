/*
 * Collects the changed events of its sinks into as few sends as their order allows and passes each
 * finished datagram to the subclass. The multicast sender has one fixed destination. The unicast
 * sender has a list of clients, which its worker thread edits as requests arrive while send walks
 * it, so both hold the mutex.
 */
#include "network/NetworkSender.h"

#include "tool/FatalExit.h"
#include "tool/qv_ace_log.h"

#include <mutex>

namespace qv {

void NetworkSender::add(NetworkSink& sink)
{
    sinks.push_back(&sink);
    // Receivers drop stations above this number, so it has to cover every sink: with stations 3
    // and 7 it is 7.
    maxStation = std::max(maxStation, sink.number);
}

void NetworkSender::open(std::uint16_t localPort)
{
    if (socket.isOpen())
        return;
    if (!socket.open(localPort)) {
        logError("qv:Error opening socket in NetworkSinkModule !\n");
        fatalExit(1);
    }
    if (!key.interface.empty())
        socket.setMulticastInterface(key.interface);
}

void NetworkSender::close()
{
    if (!socket.close())
        logError("qv:Error closing socket in NetworkSinkModule !\n");
}

void NetworkSender::encodeAndSend()
{
    for (NetworkSink* sink : sinks)
        if (sink->takeChanged())
            encode(*sink);
    // Empty if every changed sink had an oversized event.
    if (!encoder.empty())
        send(encoder.finish(maxStation));
}

void NetworkSender::encode(const NetworkSink& sink)
{
    // The record borrows this text, which must stay unchanged until the encoder has copied it.
    eventText.clear();
    sink.event.appendText(eventText);
    const NetworkStationRecord record{sink.number, sink.stationName, eventText};

    // Sorted out first, since such a record would not fit even an empty datagram; the second add
    // below therefore has room.
    if (record.size() > DatagramEncoder::largestPayload) {
        if (oversized.first())
            logError("qv:NetworkSinkModule : dropping events too large for a datagram (station %d, %zu bytes)\n",
                     sink.number, record.size());
    } else if (!encoder.add(record)) {
        // With 32000 bytes gathered, 767 are left: a record of 1000 sends those off and starts the
        // next datagram.
        send(encoder.finish(maxStation));
        encoder.add(record);
    }
}

void NetworkSender::sendTo(Destination& destination, Bytes datagram)
{
    const bool failed = destination.localHost == 0
                            ? !socket.sendTo(destination.address, datagram)
                            : !socket.sendFrom(destination.localHost, destination.address, datagram);
    if (failed && !destination.failing)
        logError("qv:NetworkSinkModule : Error sending packet for %s:%hu\n", destination.address.hostText().c_str(),
                 destination.address.port);
    // A success clears the flag, so the next failure is logged again.
    destination.failing = failed;
}

MulticastSender::MulticastSender(Key newKey) : NetworkSender(std::move(newKey))
{
    if (const auto address = SocketAddress::resolve(key.group, key.port))
        group = Destination{*address};
    else
        logError("qv:NetworkSinkModule : cannot resolve the group '%s'\n", key.group.c_str());
}

void MulticastSender::start()
{
    constexpr std::uint16_t anyPort = 0;
    open(anyPort);
}

void MulticastSender::send(Bytes datagram)
{
    if (group)
        sendTo(*group, datagram);
}

void UnicastSender::start()
{
    open(key.port);
    socket.noteLocalHosts();
    worker.start([this] { runUnicastTransceiver(); });
}

void UnicastSender::close()
{
    // The worker receives on this socket, so it must end before the base class closes it.
    worker.stop();
    NetworkSender::close();
}

void UnicastSender::send(Bytes datagram)
{
    const std::lock_guard lock(mutex);
    for (Destination& client : clients)
        sendTo(client, datagram);
}

void UnicastSender::runUnicastTransceiver()
{
    // One byte is enough for serve to tell the requests apart.
    std::uint8_t firstByte[1];
    if (!socket.receiveUntilStopped(firstByte, worker.stopSignal(), [this](const auto& request) { serve(request); })) {
        logError("qv:Error %d receiving data !\n", errno);
        fatalExit(-1);
    }
    logInfo("qv:Stopping thread\n");
}

void UnicastSender::serve(const UdpSocket::Datagram& request)
{
    const std::lock_guard lock(mutex);
    const auto known = std::ranges::find(clients, request.sender, &Destination::address);
    if (asText(request.bytes) == subscription::subscribe) {
        // Clients repeat their subscription, so a known one is updated and not listed twice.
        Destination& client = known == clients.end() ? clients.emplace_back(Destination{request.sender}) : *known;
        // Refreshed on each request, so datagrams leave from the address the client last wrote to.
        client.localHost = request.localHost;
    } else if (asText(request.bytes) == subscription::leave && known != clients.end()) {
        clients.erase(known);
    }
}

} // namespace qv
