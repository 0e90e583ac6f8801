#pragma once

#include "core/io/Bytes.h"

#include <optional>

// The event datagram and the subscription requests, as docs/formats.md describes them.

namespace qv {

/// What a receiver sends to a unicast sender. Only the first byte of a request counts.
namespace subscription {
inline constexpr std::string_view subscribe = "P";
inline constexpr std::string_view leave = "L";
} // namespace subscription

struct NetworkPacketHeader {
    static constexpr std::size_t size = 10;
    static constexpr std::uint16_t magic = 0xBEEF;
    static constexpr std::uint16_t version = 0x0200;

    std::int16_t maxStation = 0;
    std::int16_t numberOfStations = 0;
};

/// One station's event. The texts are borrowed, and may hold any byte.
struct NetworkStationRecord {
    /// Three 16-bit fields, and a NUL after each text.
    static constexpr std::size_t overhead = 8;

    std::int16_t station = 0;
    std::string_view name;
    std::string_view eventText;

    std::size_t size() const { return overhead + name.size() + eventText.size(); }
};

/// Gathers records into one datagram at a time. It never allocates.
class DatagramEncoder {
public:
    /// Receivers read the length fields as signed 16-bit numbers.
    static constexpr std::size_t largestPayload = 32767;

    /// False, and nothing is added, if the payload has no room for the record.
    bool add(const NetworkStationRecord& record);
    bool empty() const { return records == 0; }

    /// The datagram of the records added since the last call. Good until the next `add`.
    Bytes finish(std::int16_t maxStation);

private:
    std::array<std::uint8_t, NetworkPacketHeader::size + largestPayload> buffer{};
    std::size_t payloadSize = 0;
    std::uint16_t records = 0;
};

/// Walks the records of a borrowed datagram.
class DatagramDecoder {
public:
    explicit DatagramDecoder(Bytes datagram);

    /// Whether the header is whole, with the right magic and version. Otherwise there are no records.
    bool isValid() const { return valid; }

    /// The next record whose station is within 0 and the header's maxStation. A malformed record ends the datagram.
    std::optional<NetworkStationRecord> next();

private:
    std::optional<NetworkStationRecord> readRecord();

    ByteReader reader;
    /// Its count is that of the records still to be read.
    NetworkPacketHeader header;
    bool valid = false;
};

} // namespace qv
