/*
 * Sets up local TCP and UDP traffic for tests. reservePort picks a port and holds it for the life
 * of the process; TcpListener and connectTo turn connections into Channels, and UdpPeer exchanges
 * datagrams. Making a listener or a peer throws if its port cannot be opened, whereas a connection
 * that does not come in time gives a closed Channel.
 */
#include "support/Loopback.h"

#include "support/Files.h"
#include "tool/Format.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/un.h>

#include <random>
#include <stdexcept>

namespace qv::test {
namespace {

// Below the range from which the kernel picks ports.
constexpr int lowestPort = 15000;
// Inclusive. Linux by default picks its own ports from 32768 up.
constexpr int highestPort = 32000;

sockaddr_in localAddress(std::uint16_t port)
{
    return {AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}, {}};
}

FileDescriptor openSocket(int family, int type)
{
    return FileDescriptor(socket(family, type | SOCK_CLOEXEC, 0));
}

// The address type is deduced so that `sizeof` gives the size of the actual structure, not of the
// generic sockaddr.
bool bindTo(const FileDescriptor& socket, const auto& address)
{
    return bind(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

void switchOn(const FileDescriptor& socket, int level, int option)
{
    const int on = 1;
    setsockopt(socket.get(), level, option, &on, sizeof on);
}

/// An abstract socket name works as a lock that the kernel releases when the process ends.
bool claim(std::uint16_t port)
{
    static std::mutex mutex;
    // Keeps the locks open until the process ends; closing one would free its port for other test
    // processes.
    static std::vector<FileDescriptor> claims;

    sockaddr_un name{AF_UNIX, {}};
    // Writing from index 1 leaves the first byte zero, which makes the name abstract, so no file
    // appears. The trailing zeros belong to the name too, and are the same in each process because
    // bindTo passes the full size.
    std::snprintf(name.sun_path + 1, sizeof name.sun_path - 1, "quorvane-test-port-%u", port);
    FileDescriptor lock = openSocket(AF_UNIX, SOCK_DGRAM);
    if (!bindTo(lock, name))
        return false;
    const std::lock_guard guard(mutex);
    claims.push_back(std::move(lock));
    return true;
}

Channel promptChannel(FileDescriptor socket)
{
    switchOn(socket, IPPROTO_TCP, TCP_NODELAY);
    return Channel(std::move(socket));
}

} // namespace

std::uint16_t reservePort()
{
    std::random_device random;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const auto port = static_cast<std::uint16_t>(std::uniform_int_distribution(lowestPort, highestPort)(random));
        // The claim comes first and is kept even if a bind then fails. The two trial sockets are
        // temporaries, gone before the return, so the caller can bind the port itself.
        if (claim(port) && bindTo(openSocket(AF_INET, SOCK_STREAM), localAddress(port)) &&
            bindTo(openSocket(AF_INET, SOCK_DGRAM), localAddress(port)))
            return port;
    }
    throw std::runtime_error("no free port");
}

bool waitForUdpPort(std::uint16_t port)
{
    // In this table the remote address follows the local one and is zero for an unconnected
    // socket. Port 15000 is thus sought as ":3A98 00000000:0000".
    const std::string entry = formatText(":%04X 00000000:0000", port);
    return waitUntil([&] { return readFile("/proc/self/net/udp").find(entry) != std::string::npos; });
}

TcpListener::TcpListener(std::uint16_t port) : number(port), socket(openSocket(AF_INET, SOCK_STREAM))
{
    // Lets a new listener bind while connections of an earlier one on the port still linger.
    switchOn(socket, SOL_SOCKET, SO_REUSEADDR);
    if (!bindTo(socket, localAddress(port)) || listen(socket.get(), SOMAXCONN) != 0)
        throw std::runtime_error("cannot listen on port " + std::to_string(port));
}

Channel TcpListener::accept(const Deadline& deadline)
{
    if (StopSignal::none().waitFor(socket.get(), POLLIN, deadline) != IoStatus::Done)
        return Channel();
    return promptChannel(FileDescriptor(accept4(socket.get(), nullptr, nullptr, SOCK_CLOEXEC)));
}

Channel connectTo(std::uint16_t port, const Deadline& deadline)
{
    const sockaddr_in address = localAddress(port);
    FileDescriptor socket;
    const auto connects = [&] {
        // Each attempt takes a new socket, since the state of one whose connect has failed is
        // unspecified.
        socket = openSocket(AF_INET, SOCK_STREAM);
        return connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    };
    return waitUntil(connects, deadline) ? promptChannel(std::move(socket)) : Channel();
}

UdpPeer::UdpPeer(std::uint16_t port) : number(port)
{
    if (!socket.open(port))
        throw std::runtime_error("cannot open port " + std::to_string(port));
}

void UdpPeer::sendTo(std::uint16_t localPort, std::string_view bytes)
{
    socket.sendTo({INADDR_LOOPBACK, localPort}, asBytes(bytes));
}

std::string UdpPeer::receive(const Deadline& deadline)
{
    std::vector<std::uint8_t> buffer(65536);
    const UdpSocket::Datagram datagram = socket.receive(buffer, deadline, StopSignal::none());
    sender = datagram.sender.port;
    return std::string(asText(datagram.bytes));
}

} // namespace qv::test
