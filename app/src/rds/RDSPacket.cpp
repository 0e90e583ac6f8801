/*
 * Interprets the front of a byte stream without consuming it or keeping state between calls. parse
 * checks the header, the packet words and the payload in turn and stops at the first that is
 * incomplete or unacceptable; the size it answers tells the caller how much to await or take. The
 * checksum tests then work on the payload that parse has cut out.
 */
#include "rds/RDSPacket.h"

namespace qv {
namespace {

constexpr std::size_t wordSize = sizeof(std::uint32_t);
constexpr std::size_t headerSize = 2 * wordSize;
constexpr std::size_t packetWords = 11;
constexpr std::size_t payloadOffset = headerSize + packetWords * wordSize;
constexpr std::uint32_t rawReadyType = 1;

// Sums wrap at 32 bits. A raw size of 10 covers words 0 and 1, so the message sum starts at byte
// 8.
std::uint32_t sumOfWords(Bytes payload, std::size_t firstWord, std::size_t count)
{
    ByteReader reader(payload);
    reader.skip(firstWord * wordSize);
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < count && reader.ok(); ++i)
        sum += reader.read<std::uint32_t>();
    return sum;
}

RDS_RAW_READY_PKT readPacket(ByteReader& reader)
{
    const auto words = reader.readArray<std::uint32_t, packetWords>();
    return {.rawChecksum = words[3],
            .messageChecksum = words[4],
            .rawSize = words[5],
            .messageSize = words[6],
            .flags = words[10]};
}

} // namespace

bool RDS_RAW_READY_PKT::rawChecksumMatches(Bytes payload) const
{
    return sumOfWords(payload, 0, rawSize / wordSize) == rawChecksum;
}

bool RDS_RAW_READY_PKT::messageChecksumMatches(Bytes payload) const
{
    // The sum goes on after the raw part's last whole word, even where that is not the raw part's end.
    return sumOfWords(payload, rawSize / wordSize, messageSize / wordSize) == messageChecksum;
}

RDSFrame RDSFrame::parse(Bytes stream)
{
    ByteReader reader(stream);
    const auto type = reader.read<std::uint32_t>();
    reader.skip(wordSize);
    if (!reader.ok())
        return {Kind::PartialHeader, headerSize};
    if (type != rawReadyType)
        return {Kind::Unknown, headerSize};

    const RDS_RAW_READY_PKT packet = readPacket(reader);
    if (!reader.ok())
        return {Kind::PartialPacket, payloadOffset};
    // Widened before the addition: two sizes of 2^31 would otherwise wrap to 0 and pass the limit.
    const std::uint64_t payloadSize = std::uint64_t{packet.rawSize} + packet.messageSize;
    if (payloadSize > maxPayloadSize)
        return {Kind::Oversized, payloadOffset};

    const Bytes payload = reader.take(payloadSize);
    return {reader.ok() ? Kind::RawReady : Kind::PartialPacket, payloadOffset + payloadSize, packet, payload};
}

} // namespace qv
