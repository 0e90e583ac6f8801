#pragma once

#include "network/SinkNode.h"

#include <cstdint>

namespace qv {

/// One station of a NetworkSender.
class NetworkSink final : public SinkNode {
public:
    NetworkSink(std::string stationName, std::int16_t number) : stationName(std::move(stationName)), number(number) {}

    const std::string stationName;
    const std::int16_t number;
};

} // namespace qv
