#pragma once

#include "core/io/Bytes.h"

#include <optional>
#include <string>

namespace qv {

/// Keeps the last record of each station from the big-endian datagrams of an external tracking system.
class MulticastInputDecoder {
public:
    static constexpr std::size_t maxSize = 294;
    static constexpr int stationCount = 8;

    struct StationRecord {
        bool valid = false;
        std::array<float, 3> position{};
        /// About x, y and z, in radians.
        std::array<float, 3> eulerAngles{};
        float confidence = 0;
    };

    /// Stores the datagram's records; stations beyond its count keep theirs. For a datagram that is too short or has
    /// another version, stores nothing and answers the complaint.
    [[nodiscard]] std::optional<std::string> parseString(Bytes datagram);

    const StationRecord& station(int number) const { return stations.at(number); }

private:
    std::array<StationRecord, stationCount> stations;
};

} // namespace qv
