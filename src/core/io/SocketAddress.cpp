/*
 * Converts an IPv4 address and port between a host name, ACE's address class, a system record and
 * dotted text, swapping byte order at the edges.
 */
#include "core/io/SocketAddress.h"

#include "tool/Format.h"

#include <ace/INET_Addr.h>

#include <utility>

namespace qv {

std::optional<SocketAddress> SocketAddress::resolve(const std::string& name, int port)
{
    constexpr int toNetworkOrder = 1;
    ACE_INET_Addr address;
    // The range is checked before the cast, which would otherwise turn 65536 into port 0.
    if (name.empty() || !std::in_range<std::uint16_t>(port) ||
        address.set(static_cast<std::uint16_t>(port), name.c_str(), toNetworkOrder, AF_INET) != 0)
        return std::nullopt;
    return fromAce(address);
}

SocketAddress SocketAddress::fromAce(const ACE_INET_Addr& address)
{
    return {address.get_ip_address(), address.get_port_number()};
}

ACE_INET_Addr SocketAddress::toAce() const
{
    // From the system's own record, because ACE would turn the wildcard address into an IPv6 one.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(host);
    address.sin_port = htons(port);
    return {&address, sizeof address};
}

std::string SocketAddress::hostText() const
{
    // Shifts bind tighter than &, so 0x7F000001 gives 127, 0, 0 and 1.
    return formatText("%u.%u.%u.%u", host >> 24, host >> 16 & 0xFF, host >> 8 & 0xFF, host & 0xFF);
}

} // namespace qv
