#pragma once

#include "core/io/Bytes.h"
#include "support/Loopback.h"
#include "support/Simulator.h"

namespace qv::test {

/// The values one after another, big-endian.
template <class T>
std::string bigEndian(const std::vector<T>& values)
{
    std::vector<std::uint8_t> bytes(values.size() * sizeof(T));
    ByteWriter writer(bytes);
    for (const T value : values)
        writer.write<T>(value);
    return std::string(asText(bytes));
}

/// The attributes that point an element at a local port.
std::string serverAttributes(std::uint16_t port);

/// What the scanner's simulated servers share: they listen on a local port and serve one client after another.
class ScannerSimulator : public Simulator {
public:
    std::uint16_t port() const { return listener.port(); }

protected:
    explicit ScannerSimulator(std::uint16_t port) : listener(port) {}

    void startServing();
    /// Returns when the client has gone, or when one of the calls below fails.
    virtual void serve(Channel& client) = 0;

    /// Empty if the client has gone or the simulator is to stop.
    std::string receive(Channel& client, std::size_t count) const;
    /// After the delay, and not before a silence is over.
    bool send(Channel& client, std::string_view bytes, std::chrono::milliseconds delay = 0ms) const;

private:
    TcpListener listener;
};

} // namespace qv::test
