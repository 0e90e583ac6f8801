#include "input/dynasight/DynaSightDecoder.h"

#include "core/io/Bytes.h"

namespace qv {
namespace {

constexpr std::size_t headerSize = 2;
constexpr double countsPerMetre = 20000;
constexpr std::array<float, 4> confidenceOfStatus{0, 0, 0.5f, 1};

/// Both header bytes look like this, and no high byte of a coordinate does. A low byte can be anything.
bool isMarker(std::uint8_t byte)
{
    return (byte & 0xF0) == 0x80;
}

} // namespace

std::optional<DynaSightDecoder::Reading> DynaSightDecoder::feed(std::uint8_t byte)
{
    if (held < headerSize && !isMarker(byte)) {
        held = 0;
        return std::nullopt;
    }
    if (held == headerSize && isMarker(byte)) {
        // Of a run of markers, the last two are the header.
        packet[0] = packet[1];
        held = 1;
    } else if (held % 2 == 0 && isMarker(byte)) {
        held = 0;
    }

    packet[held++] = byte;
    if (held < packet.size())
        return std::nullopt;
    held = 0;
    return decode();
}

std::optional<DynaSightDecoder::Reading> DynaSightDecoder::decode() const
{
    const int exponent = packet[0] & 3;
    const int status = packet[1] & 3;
    const int target = (packet[1] & 4) | (packet[0] >> 2 & 3);

    Reading reading{target, {}, confidenceOfStatus[status]};
    if (reading.confidence == 0)
        return std::nullopt;
    ByteReader reader(Bytes(packet).subspan(headerSize));
    for (float& coordinate : reading.position)
        coordinate = static_cast<float>((reader.read<std::int16_t>() << exponent) / countsPerMetre);
    return reading;
}

} // namespace qv
