#pragma once

#include "support/Loopback.h"
#include "support/Rig.h"

namespace qv::test {

/// A started rig with one module that listens on a UDP port, to which the test sends datagrams one by one.
class DatagramRig : public Rig {
public:
    DatagramRig(const std::string& elementAndAttributes, std::string_view graph)
    {
        load("<" + elementAndAttributes + " port='" + std::to_string(port) + "'/>", graph);
        start();
        if (!waitForUdpPort(port))
            throw std::runtime_error("the module did not open its port");
    }

    void transmit(std::string_view datagram) { device.sendTo(port, datagram); }

private:
    std::uint16_t port = reservePort();
    UdpPeer device;
};

} // namespace qv::test
