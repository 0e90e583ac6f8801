#include "input/fob/FOBDecoder.h"

namespace qv {
namespace {

/// Set in the first byte of a record and in no other.
constexpr std::uint8_t phasingBit = 0x80;

constexpr double metresPerInch = 0.0254;
constexpr double countsAtFullScale = 32767;
constexpr float quaternionUnit = 32768;

} // namespace

FOBDecoder::FOBDecoder(float scale, std::optional<int> onlyBird)
    : scaleFactor(static_cast<float>(scale * metresPerInch / countsAtFullScale)), onlyBird(onlyBird)
{}

std::optional<FOBDecoder::Reading> FOBDecoder::feed(std::uint8_t byte)
{
    if (byte & phasingBit)
        held = 0;
    else if (held == 0)
        return std::nullopt;

    record[held++] = byte & ~phasingBit;
    if (held < (onlyBird ? dataSize : record.size()))
        return std::nullopt;
    held = 0;
    return decode();
}

FOBDecoder::Reading FOBDecoder::decode() const
{
    const auto metres = [this](std::size_t axis) { return word(axis) * scaleFactor; };
    const auto q = [this](std::size_t k) { return word(3 + k) / quaternionUnit; };
    return {onlyBird.value_or(record[dataSize]), {metres(0), metres(1), metres(2)}, {q(1), q(2), q(3), -q(0)}};
}

/// Seven bits from each of two bytes, low byte first, left-aligned in 16 bits.
float FOBDecoder::word(std::size_t index) const
{
    return static_cast<std::int16_t>(record[2 * index + 1] << 9 | record[2 * index] << 2);
}

} // namespace qv
