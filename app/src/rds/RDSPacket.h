#pragma once

#include "core/io/Bytes.h"

// The stream that a raw data server sends: 8-byte headers, of which those of type 1 are followed by an
// RDS_RAW_READY_PKT and its payload. The payload is a raw part and then a message part.

namespace qv {

/// The words of the packet that the client uses, in host order.
struct RDS_RAW_READY_PKT {
    enum Flag : std::uint32_t {
        Split = 1,
        Line = 2,
        ImageComplete = 4,
        SendEos = 8,
        SendNewPath = 16,
    };

    std::uint32_t rawChecksum = 0;
    std::uint32_t messageChecksum = 0;
    std::uint32_t rawSize = 0;
    std::uint32_t messageSize = 0;
    std::uint32_t flags = 0;

    bool has(Flag flag) const { return (flags & flag) != 0; }
    bool rawChecksumMatches(Bytes payload) const;
    bool messageChecksumMatches(Bytes payload) const;
};

/// What stands at the front of the stream.
struct RDSFrame {
    enum class Kind {
        PartialHeader,
        PartialPacket,
        /// A header of another type, to be skipped.
        Unknown,
        /// A packet that announces more than `maxPayloadSize`.
        Oversized,
        RawReady,
    };

    static constexpr std::size_t maxPayloadSize = 64 << 20;

    static RDSFrame parse(Bytes stream);

    Kind kind;
    /// The bytes that the frame takes; for a partial one, how many it takes to know more.
    std::size_t size;
    RDS_RAW_READY_PKT packet{};
    /// Within the stream.
    Bytes payload{};
};

} // namespace qv
