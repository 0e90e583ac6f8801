/*
 * Picks records out of a tracker's byte stream, one byte for each call of `feed`. A small state
 * machine passes through record type, station and status, then gathers data bytes until the record
 * is complete and converts them into `latest`. The two kinds of tracker share the header but
 * differ in data format, in how a broken record is noticed and in how much junk is tolerated.
 */
#include "input/fasttrak/FastTrakDecoder.h"

#include "core/TextScanner.h"
#include "core/io/Bytes.h"

namespace qv {
namespace {

// Bytes allowed since the last pose or junk report. A FASTRAK record takes 17 bytes, 3 of header
// and 14 of data, so seven whole records fit within the limit.
constexpr int fastrakJunkLimit = 128;
constexpr int isotrakJunkLimit = 512;

constexpr std::uint8_t dataRecord = '0';
constexpr std::uint8_t noStatus = ' ';
constexpr std::uint8_t buttonReleased = '*';
constexpr std::uint8_t buttonPressed = '@';

/// Set in the first data byte of a FASTRAK record and in no other.
constexpr std::uint8_t syncBit = 0x80;
constexpr int wordRange = 0x4000;

constexpr double positionScale = 0.01;
constexpr double fastrakQuaternionScale = 1.0 / 8192;

} // namespace

FastTrakDecoder::Outcome FastTrakDecoder::feed(std::uint8_t byte)
{
    const bool fastrak = kind == Kind::Fastrak;
    // Counts header and data bytes alike; the byte that exceeds the limit is not parsed.
    if (++sinceRecord > (fastrak ? fastrakJunkLimit : isotrakJunkLimit))
        return restart(Outcome::Junk);
    if (expecting != Expecting::Data)
        return parseHeader(byte);
    return fastrak ? parseRecordFT(byte) : parseRecordIT(byte);
}

FastTrakDecoder::Outcome FastTrakDecoder::parseHeader(std::uint8_t byte)
{
    if (expecting == Expecting::Status)
        return parseStatus(byte);

    // The digit '1' gives station 0. Bytes below '1' give a negative number, which the range test
    // rejects.
    const int station = byte - '1';
    if (expecting == Expecting::RecordType && byte == dataRecord) {
        expecting = Expecting::Station;
    } else if (expecting == Expecting::Station && station >= 0 && station < stations) {
        latest.station = station;
        expecting = Expecting::Status;
    } else {
        expecting = Expecting::RecordType;
    }
    return Outcome::Nothing;
}

FastTrakDecoder::Outcome FastTrakDecoder::parseStatus(std::uint8_t byte)
{
    // An ISOTRAK can carry its button in the status. It is reported at once, so it gets through
    // even if the numbers after it turn out broken.
    if (kind == Kind::Isotrak && (byte == buttonPressed || byte == buttonReleased)) {
        latest.button = byte == buttonPressed;
        expecting = Expecting::Data;
        return Outcome::Button;
    }
    expecting = byte == noStatus ? Expecting::Data : Expecting::RecordType;
    return Outcome::Nothing;
}

FastTrakDecoder::Outcome FastTrakDecoder::parseRecordFT(std::uint8_t byte)
{
    const bool marksStart = byte & syncBit;
    // Catches both errors at once: a first byte without the sync bit, and a later byte with it.
    if (marksStart != (held == 0))
        return restart(Outcome::Nothing);
    data[held++] = byte & ~syncBit;
    if (held < 2 * valueCount)
        return Outcome::Nothing;
    convert();
    return restart(Outcome::Pose);
}

FastTrakDecoder::Outcome FastTrakDecoder::parseRecordIT(std::uint8_t byte)
{
    // A line end that comes early also ends the record. The numbers can hold what looks like a header, and reading on
    // from there would lead to the same place in every following record.
    const bool full = held == data.size();
    const bool lineEnd = byte == '\r';
    // Goes on only with a character while there is room, or with a line end after exactly 49
    // characters. A 50th character drops the record, so nothing is written past the buffer.
    if (full != lineEnd)
        return restart(Outcome::Nothing);
    if (!full) {
        data[held++] = byte;
        return Outcome::Nothing;
    }
    convert();
    return restart(Outcome::Pose);
}

FastTrakDecoder::Outcome FastTrakDecoder::restart(Outcome outcome)
{
    expecting = Expecting::RecordType;
    held = 0;
    // A record dropped with `Nothing` keeps the count running, so a stream of broken records ends
    // in `Junk`.
    if (outcome != Outcome::Nothing)
        sinceRecord = 0;
    return outcome;
}

// ISOTRAK fields are text: value 2 is characters 14 to 20, and an unreadable field counts as 0. A
// FASTRAK value is two groups of 7 bits, low group first, read as a signed 14-bit number: bytes
// 0x7F and 0x7F make 16383, which becomes -1.
double FastTrakDecoder::value(std::size_t index) const
{
    if (kind == Kind::Isotrak)
        return TextScanner(asText(data).substr(index * fieldWidth, fieldWidth)).readDouble().value_or(0);
    const int word = data[2 * index] | data[2 * index + 1] << 7;
    return word < wordRange / 2 ? word : word - wordRange;
}

void FastTrakDecoder::convert()
{
    const auto scaled = [this](std::size_t index, double scale) { return static_cast<float>(value(index) * scale); };
    // FASTRAK quaternions are whole numbers, so 4096 stands for 0.5; the text of an ISOTRAK
    // already holds the fraction.
    const double unit = kind == Kind::Fastrak ? fastrakQuaternionScale : 1;
    latest.position = {scaled(0, positionScale), scaled(1, positionScale), scaled(2, positionScale)};
    // The tracker sends w first.
    latest.orientation = {scaled(4, unit), scaled(5, unit), scaled(6, unit), scaled(3, unit)};
}

} // namespace qv
