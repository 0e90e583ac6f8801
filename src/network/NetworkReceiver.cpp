/*
 * Receives event datagrams on a worker thread and stores their events in readings, from which
 * passOn takes them on the main thread. start opens the socket in the way of the subclass and then
 * lets the worker call the subclass's run. Both kinds of receiver feed processRecord, but the
 * unicast one also has to keep its subscription alive. close stops the worker before it closes the
 * socket.
 */
#include "network/NetworkReceiver.h"

#include "network/Datagram.h"
#include "tool/FatalExit.h"
#include "tool/Format.h"
#include "tool/qv_ace_log.h"

namespace qv {
namespace {

constexpr std::size_t largestDatagram = 65536;
constexpr std::chrono::seconds renewalPeriod{1};

} // namespace

// key is declared before address, so it is already set when resolve reads it.
NetworkReceiver::NetworkReceiver(Key newKey)
    : key(std::move(newKey)), address(SocketAddress::resolve(key.host, key.port))
{
    if (!address)
        logError("qv:NetworkSourceModule : cannot resolve '%s'\n", key.host.c_str());
}

NetworkSource* NetworkReceiver::addSource(int station)
{
    if (readings.find(station))
        return nullptr;
    auto* source = new NetworkSource(station);
    readings.add(*source);
    return source;
}

void NetworkReceiver::start()
{
    // A second start while the worker runs does nothing, and neither does one without a resolved
    // address.
    if (!address || worker.isStarted() || !open())
        return;
    worker.start([this] {
        std::vector<std::uint8_t> buffer(largestDatagram);
        run(buffer, worker.stopSignal());
        logInfo("qv:Stopping thread\n");
    });
}

void NetworkReceiver::close()
{
    // The worker's thread uses the socket, so it has to stop first.
    worker.stop();
    if (!socket.close())
        logError("qv:Error closing socket in NetworkSourceModule !\n");
}

bool NetworkReceiver::processRecord(Bytes datagram)
{
    DatagramDecoder decoder(datagram);
    HandOver::Update update(readings);
    while (const std::optional<NetworkStationRecord> record = decoder.next()) {
        // The cast holds because addSource puts nothing but NetworkSource objects into readings.
        auto* source = static_cast<NetworkSource*>(readings.find(record->station));
        // The text is parsed into the source's spare event and swapped in only on success, so a
        // bad text leaves the stored event alone.
        if (source && source->parsed.parseText(record->eventText))
            std::swap(update.change(*source), source->parsed);
    }
    return decoder.isValid();
}

bool MulticastReceiver::open()
{
    constexpr bool reuseAddress = true;
    if (socket.open(key.port, reuseAddress) && socket.joinGroup(address->host))
        return true;
    // Logged before the close, which could change errno.
    logError("qv:NetworkSourceModule : cannot join the group %s:%hu: %s\n", key.host.c_str(), key.port,
             errorText(errno).c_str());
    socket.close();
    return false;
}

void MulticastReceiver::runMulticastReceiver(MutableBytes buffer, const StopSignal& stop)
{
    if (!socket.receiveUntilStopped(buffer, stop, [this](const auto& datagram) { processRecord(datagram.bytes); })) {
        logError("qv:Error %d receiving data !\n", errno);
        fatalExit(-1);
    }
}

bool UnicastReceiver::open()
{
    // Port 0 lets the system pick a free port.
    constexpr std::uint16_t anyPort = 0;
    if (!socket.open(anyPort)) {
        logError("qv:Error opening socket in NetworkSourceModule !\n");
        fatalExit(1);
    }
    return true;
}

void UnicastReceiver::runUnicastTransceiver(MutableBytes buffer, const StopSignal& stop)
{
    // The wait comes before the request, so even the first subscription goes out only after a wait
    // without a datagram from the server.
    while (!stop.isRaised())
        if (!awaitServer(buffer, renewalPeriod, stop) && !stop.isRaised())
            socket.sendTo(*address, asBytes(subscription::subscribe));
    socket.sendTo(*address, asBytes(subscription::leave));
}

/// Processes the server's next datagram; false if none came. Strangers cannot put the deadline off.
bool UnicastReceiver::awaitServer(MutableBytes buffer, const Deadline& deadline, const StopSignal& stop)
{
    // The deadline is tested at the end, so at least one receive is tried.
    do {
        const UdpSocket::Datagram datagram = socket.receive(buffer, deadline, stop);
        if (datagram.status != IoStatus::Done) {
            // A failure may come at once and every time.
            stop.pause(deadline);
            return false;
        }
        if (datagram.sender == *address) {
            // The result is ignored: whatever the server sends counts as a sign of life and puts
            // off the next subscription.
            processRecord(datagram.bytes);
            return true;
        }
        if (stranger.first())
            logError("qv:NetworkSourceModule : ignoring datagrams from %s, which is not the server %s\n",
                     datagram.sender.text().c_str(), address->text().c_str());
    } while (!deadline.hasPassed());
    return false;
}

} // namespace qv
