#pragma once

#include "core/io/Bytes.h"

#include <vector>

namespace qv {

/// Reads UltraTrak datagrams: a text header, then binary station records.
class UltraTrakDecoder {
public:
    /// Room for the header and 16 records.
    static constexpr std::size_t maxSize = 584;
    static constexpr int lastStation = 16;

    struct Record {
        int station;
        std::array<float, 3> position;
        std::array<float, 4> orientation;
    };

    /// The records that the header announces, that lie within the datagram and that are for a station from 0 to
    /// lastStation. Good until the next call.
    std::span<const Record> decode(Bytes datagram);

private:
    std::vector<Record> records;
};

} // namespace qv
