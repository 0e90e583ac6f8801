#include "network/TCPModule.h"

#include "core/io/SocketAddress.h"
#include "core/io/StreamIo.h"
#include "tool/Format.h"
#include "tool/qv_ace_log.h"

#include <ace/INET_Addr.h>
#include <ace/SOCK_Acceptor.h>
#include <netinet/tcp.h>

#include <limits>

namespace qv {
namespace {

constexpr std::chrono::seconds retryPeriod{1};
constexpr std::chrono::seconds longestWaitForClient{10000};

} // namespace

void TCPModule::init(StringTable& attributes, ConfigNode* localTree)
{
    const std::optional<int> number = attributes.getInt("port");
    if (!number)
        return;
    if (!std::in_range<std::uint16_t>(*number)) {
        logError("qv:TCPModule : port %d is not in [0,65535]\n", *number);
        return;
    }
    port = static_cast<std::uint16_t>(*number);
    ThreadModule::init(attributes, localTree);
    logInfo("qv:TCPModule listening to port %d\n", port);
}

Node* TCPModule::createNode(const std::string& name, StringTable& attributes)
{
    if (name != "TCPSink")
        return nullptr;
    const std::optional<int> station = attributes.getInt("station");
    if (!station) {
        logError("qv:TCPModule : not a number in TCPSink station %s\n", attributes.get("station").c_str());
        return nullptr;
    }

    const auto isOn = [&](const char* field) { return attributes.get(field) == "on"; };
    sinks.push_back(
        std::make_unique<TCPSink>(*station, isOn("position"), isOn("orientation"), isOn("button"), isOn("time")));
    logInfo("qv:TCPSink for station %d created.\n", *station);
    return sinks.back().get();
}

void TCPModule::start()
{
    if (!isInitialized())
        return;
    ThreadModule::start();
    logInfo("qv:TCPModule started !\n");
}

void TCPModule::pullEvent()
{
    if (!hasClients.load(std::memory_order_relaxed))
        return;
    for (const auto& sink : sinks)
        if (const Bytes message = sink->takeMessage(); !message.empty())
            sendToClients(message);
}

void TCPModule::sendToClients(Bytes message)
{
    const auto guard = scopedLock();
    for (auto client = clients.begin(); client != clients.end();) {
        if (writeAll(client->get(), message, Deadline::never(), StopSignal::none()) == IoStatus::Done) {
            ++client;
        } else {
            client = clients.erase(client);
            logInfo("qv:TCPModule : closed connection\n");
        }
    }
    hasClients = !clients.empty();
}

void TCPModule::run()
{
    const FileDescriptor listener = listen();
    // A lack of descriptors fails every accept at once, so only the first failure of a run is logged.
    bool failing = false;
    while (!stopRequested()) {
        const bool failed = !acceptClient(listener.get());
        if (failed && !failing)
            logError("qv:TCPModule : error listening to socket\n");
        failing = failed;
        if (failed)
            pause(retryPeriod);
    }

    const auto guard = scopedLock();
    clients.clear();
    hasClients = false;
}

/// Tries until the port is open or the thread is to stop.
FileDescriptor TCPModule::listen()
{
    constexpr int reuseAddress = 0;
    constexpr int backlog = std::numeric_limits<int>::max();
    ReportOnce refusal;
    do {
        ACE_SOCK_Acceptor acceptor;
        if (acceptor.open(SocketAddress{INADDR_ANY, port}.toAce(), reuseAddress, PF_INET, backlog) == 0) {
            acceptor.enable(ACE_NONBLOCK);
            acceptor.enable(ACE_CLOEXEC);
            return FileDescriptor(acceptor.get_handle());
        }
        if (refusal.first())
            logError("qv:TCPModule : cannot listen on port %d, trying again every second: %s\n", port,
                     errorText(errno).c_str());
    } while (pause(retryPeriod));
    return FileDescriptor();
}

/// False after a failure or a time-out.
bool TCPModule::acceptClient(int listener)
{
    if (const IoStatus status = stopSignal().waitFor(listener, POLLIN, longestWaitForClient); status != IoStatus::Done)
        return status == IoStatus::Stopped;

    sockaddr_in peer{};
    socklen_t length = sizeof peer;
    FileDescriptor client(accept4(listener, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_CLOEXEC));
    if (!client.isOpen())
        return shouldRetry();
    // A message is a few bytes, and must not wait for the next one.
    const int on = 1;
    setsockopt(client.get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    {
        const auto guard = scopedLock();
        clients.push_back(std::move(client));
        hasClients = true;
    }
    logInfo("qv:TCPModule : new connection from %s\n", SocketAddress::fromAce({&peer, sizeof peer}).text().c_str());
    return true;
}

} // namespace qv
