#pragma once

#include <cstdint>
#include <optional>
#include <string>

class ACE_INET_Addr;

namespace qv {

/// An IPv4 address and a port, both in host order.
struct SocketAddress {
    std::uint32_t host = 0;
    std::uint16_t port = 0;

    /// None for an empty name, one that does not resolve, or a number that is no port. This can block, so it belongs in
    /// the configuration phase.
    static std::optional<SocketAddress> resolve(const std::string& name, int port);

    static SocketAddress fromAce(const ACE_INET_Addr& address);
    ACE_INET_Addr toAce() const;

    /// Such as "127.0.0.1".
    std::string hostText() const;
    /// Such as "127.0.0.1:12345".
    std::string text() const { return hostText() + ':' + std::to_string(port); }

    bool operator==(const SocketAddress&) const = default;
};

} // namespace qv
