#pragma once

#include "network/SinkNode.h"

#include <cstdint>

namespace qv {

class NetworkSender;

/// One station of a NetworkSender.
class NetworkSink final : public SinkNode {
public:
    /// Joins the sender's stations.
    NetworkSink(std::string stationName, std::int16_t number, NetworkSender* sender);

    const std::string stationName;
    const std::int16_t number;
};

} // namespace qv
