/*
 * Checks a datagram's size and version before touching the table, then overwrites the records of
 * the first stations in order.
 */
#include "input/multicast/MulticastInputDecoder.h"

#include "tool/Format.h"

namespace qv {
namespace {

constexpr int knownVersion = 1;
constexpr std::uint16_t seen = 1;
constexpr std::size_t headerSize = 6;
// The sum of what readRecord consumes: 2 + 2 + 12 + 12 + 2 + 4. If the two disagree, each record
// after the first is read from a shifted offset.
constexpr std::size_t recordSize = 34;
constexpr std::size_t unusedWord = 2;

// (294 - 6) / 34 gives 8, the size of the table.
static_assert((MulticastInputDecoder::maxSize - headerSize) / recordSize == MulticastInputDecoder::stationCount,
              "the size check is what keeps a datagram within the table");

MulticastInputDecoder::StationRecord readRecord(ByteReader& reader)
{
    MulticastInputDecoder::StationRecord record;
    record.valid = reader.read<std::uint16_t>() == seen;
    reader.skip(unusedWord);
    record.position = reader.readArray<float, 3>();
    record.eulerAngles = reader.readArray<float, 3>();
    reader.skip(unusedWord);
    record.confidence = reader.read<float>();
    return record;
}

} // namespace

std::optional<std::string> MulticastInputDecoder::parseString(Bytes datagram)
{
    ByteReader reader(datagram);
    const auto [version, count, flags] = reader.readArray<std::uint16_t, 3>();

    // Capped, so that a longer datagram cannot justify a larger count: 9 stations need 312 bytes,
    // more than 294, and are refused. Hence first(count) below stays within the table.
    const std::size_t size = std::min(datagram.size(), maxSize);
    const std::size_t neededSize = headerSize + recordSize * count;
    if (size < neededSize)
        return formatText("version %d numberOfStations %d flags %d\nnetwork packet size is %zu instead of %zu\nEXIT.",
                          version, count, flags, size, neededSize);
    if (version != knownVersion)
        return formatText("received wrong version %d instead of %d. EXIT.\n", version, knownVersion);

    for (StationRecord& record : std::span(stations).first(count))
        record = readRecord(reader);
    return std::nullopt;
}

} // namespace qv
