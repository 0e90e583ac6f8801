#pragma once

#include "support/Loopback.h"
#include "support/Pty.h"
#include "support/Simulator.h"

// Devices that take no commands and send the same bytes a hundred times a second.

namespace qv::test {

class RepeatingUdpSimulator : public Simulator {
public:
    ~RepeatingUdpSimulator() override { worker.stop(); }

    std::string configuration() const override;

protected:
    RepeatingUdpSimulator(std::string element, std::string datagram);

private:
    const std::string element;
    const std::uint16_t port = reservePort();
    UdpPeer peer;
};

class RepeatingSerialSimulator : public Simulator {
public:
    ~RepeatingSerialSimulator() override { worker.stop(); }

    std::string configuration() const override;
    const Pty& line() const { return pty; }

protected:
    RepeatingSerialSimulator(std::string element, std::string bytes);

private:
    const std::string element;
    Pty pty;
};

} // namespace qv::test
