/*
 * Packs station records into a datagram and unpacks them again. The encoder appends records behind
 * a gap left for the header, which finish fills in before it resets the counters for the next
 * datagram. The decoder checks the header once, then hands out records one by one as views into
 * the caller's bytes.
 */
#include "network/Datagram.h"

#include <utility>

namespace qv {

bool DatagramEncoder::add(const NetworkStationRecord& record)
{
    // payloadSize never exceeds largestPayload, so the subtraction cannot wrap.
    if (record.size() > largestPayload - payloadSize)
        return false;

    ByteWriter writer(MutableBytes(buffer).subspan(NetworkPacketHeader::size + payloadSize));
    writer.write<std::int16_t>(record.station);
    writer.write<std::uint16_t>(record.size());
    writer.write<std::uint16_t>(record.name.size());
    for (const std::string_view text : {record.name, record.eventText}) {
        writer.append(asBytes(text));
        writer.write<std::uint8_t>(0);
    }
    payloadSize += record.size();
    ++records;
    return true;
}

Bytes DatagramEncoder::finish(std::int16_t maxStation)
{
    // The header comes last, because the record count and payload size are known only now.
    ByteWriter writer(buffer);
    writer.write<std::uint16_t>(NetworkPacketHeader::magic);
    writer.write<std::uint16_t>(NetworkPacketHeader::version);
    writer.write<std::int16_t>(maxStation);
    writer.write<std::uint16_t>(std::exchange(records, 0));
    writer.write<std::uint16_t>(payloadSize);
    return Bytes(buffer).first(NetworkPacketHeader::size + std::exchange(payloadSize, 0));
}

DatagramDecoder::DatagramDecoder(Bytes datagram) : reader(datagram)
{
    const auto magic = reader.read<std::uint16_t>();
    const auto version = reader.read<std::uint16_t>();
    header.maxStation = reader.read<std::int16_t>();
    // The sign does no harm: a record takes at least 8 bytes, so the encoder fits at most 32767 /
    // 8 = 4095.
    header.numberOfStations = reader.read<std::int16_t>();
    // The payload size: the datagram's own length is what bounds the records.
    reader.skip(sizeof(std::uint16_t));
    valid = reader.ok() && magic == NetworkPacketHeader::magic && version == NetworkPacketHeader::version;
}

std::optional<NetworkStationRecord> DatagramDecoder::next()
{
    while (valid && header.numberOfStations > 0) {
        --header.numberOfStations;
        const std::optional<NetworkStationRecord> record = readRecord();
        // Without a sound length the next record's start is unknown, so later calls must find
        // nothing either.
        if (!record)
            header.numberOfStations = 0;
        else if (record->station >= 0 && record->station <= header.maxStation)
            return record;
    }
    return std::nullopt;
}

std::optional<NetworkStationRecord> DatagramDecoder::readRecord()
{
    const auto [station, length, nameLength] = reader.readArray<std::int16_t, 3>();
    // A length of 13 with a name of 2 leaves 13 - 2 - 8 = 3 bytes of text.
    const int textLength = length - nameLength - static_cast<int>(NetworkStationRecord::overhead);
    if (nameLength < 0 || textLength < 0)
        return std::nullopt;

    const std::string_view name = asText(reader.take(nameLength));
    reader.skip(1);
    // One byte more than the text, for the NUL that is removed below if it is there.
    std::string_view text = asText(reader.take(textLength + 1));
    if (!reader.ok())
        return std::nullopt;
    if (text.ends_with('\0'))
        text.remove_suffix(1);
    return NetworkStationRecord{station, name, text};
}

} // namespace qv
