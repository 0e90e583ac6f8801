#pragma once

#include "core/StringTable.h"

namespace qv {

/// The attributes that "NetworkSink" and "NetworkSource" have in common.
struct StationAttributes {
    int number;
    std::uint16_t port;
    bool multicast;

    /// None without a number or a port, which is logged under the element's name, or without a known mode.
    static std::optional<StationAttributes> read(const std::string& element, const StringTable& attributes);
};

} // namespace qv
