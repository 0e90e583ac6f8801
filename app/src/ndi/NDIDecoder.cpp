/*
 * Turns the tracker's text replies into handles, tool identifiers and transform records, and
 * checks their CRC. A cursor cuts fields of fixed width from the front of the text, and the
 * parsers differ mainly in the widths they take and their order. unframe has to come first,
 * because errorCode and parseTracking count from the end of the reply and would otherwise hit the
 * trailer. What was appended before a field proves malformed stays in the caller's vector.
 */
#include "ndi/NDIDecoder.h"

#include "core/TextScanner.h"
#include "ndi/NDIErrors.h"

#include <algorithm>
#include <bit>

namespace qv {
namespace {

constexpr std::string_view mt_strERROR = "ERROR";
constexpr std::string_view mt_strMISSING = "MISSING";
constexpr std::string_view mt_strDISABLED = "DISABLED";
constexpr std::string_view mt_strFieldDelimiter = "\r";

constexpr std::size_t mt_nRotationLength = 6;
constexpr std::size_t mt_nTranslationLength = 7;
constexpr std::size_t mt_nErrorLength = 6;
constexpr std::size_t mt_nFrameNumberLength = 8;
constexpr long mt_nErrorMultiplier = 10000000;

constexpr std::size_t crcLength = 4;
constexpr std::size_t trailerLength = crcLength + 1;
constexpr std::size_t errorCodeLength = 2;
constexpr std::size_t countLength = 2;
constexpr std::size_t handleLength = 2;
constexpr std::size_t handleStatusLength = 3;
constexpr std::size_t portStatusLength = 8;
constexpr std::size_t systemStatusLength = 4;
constexpr std::size_t toolTypeLength = 8;
constexpr std::size_t toolIDLength = 23;

/// Reads the fields of a reply, or of a part of it, one after another. Throws where one is cut short or is no number.
class Fields {
public:
    explicit Fields(std::string_view reply) : Fields(reply, reply) {}
    Fields(std::string_view reply, std::string_view part) : reply(reply), text(part) {}

    std::string_view rest() const { return text; }

    std::string_view take(std::size_t length)
    {
        require(length <= text.size());
        const std::string_view field = text.substr(0, length);
        text.remove_prefix(length);
        return field;
    }

    /// Up to the next delimiter, or else to the end.
    Fields getNextField(std::string_view delimiter)
    {
        // Without a delimiter, find answers npos, which min cuts down to the length left. Thus 0A,
        // CR, 0B yields 0A, then 0B, and empty fields after that.
        const std::string_view field = take(std::min(text.find(delimiter), text.size()));
        take(std::min(delimiter.size(), text.size()));
        return {reply, field};
    }

    int parseCount()
    {
        // An unreadable number becomes -1, so that one check rejects it together with negative
        // counts.
        const int count = TextScanner(take(countLength)).readDecimal().value_or(-1);
        require(count >= 0);
        return count;
    }

    float parseTransform(std::size_t length, long multiplier)
    {
        // The fields are fixed-point numbers without a point: 005000 with a multiplier of 10000
        // becomes 0.5. An integer division would drop the fraction.
        return static_cast<float>(parseNumber(length, &TextScanner::readDecimal)) / static_cast<float>(multiplier);
    }

    unsigned parseHex(std::size_t length) { return parseNumber(length, &TextScanner::readHex); }

    void require(bool wellFormed) const
    {
        if (!wellFormed)
            throw NDIErrors::scoped(NDIErrors::m_strMalformedReply, {reply});
    }

private:
    template <class T>
    T parseNumber(std::size_t length, std::optional<T> (TextScanner::*read)())
    {
        TextScanner scanner(take(length));
        const std::optional<T> number = (scanner.*read)();
        // The number has to fill its whole width, or else the fields are out of step.
        require(number && scanner.rest().empty());
        return *number;
    }

    // Kept whole beside the unread part, so that an error inside a single record still quotes the
    // entire reply.
    std::string_view reply;
    std::string_view text;
};

TransformData parseRecord(Fields fields, NDIDecoder::Multipliers multipliers)
{
    TransformData record;
    record.handle = fields.take(handleLength);
    record.disabled = fields.rest().starts_with(mt_strDISABLED);
    record.missing = fields.rest().starts_with(mt_strMISSING);
    record.transformValid = !record.disabled && !record.missing;
    // The word stands where the numbers would begin, so reading on would fail; they keep their
    // zeros.
    if (!record.transformValid)
        return record;

    for (float& component : record.rotation)
        component = fields.parseTransform(mt_nRotationLength, multipliers.rotation);
    for (float& coordinate : record.translation)
        coordinate = fields.parseTransform(mt_nTranslationLength, multipliers.translation);
    record.error = fields.parseTransform(mt_nErrorLength, mt_nErrorMultiplier);

    const unsigned portStatus = fields.parseHex(portStatusLength);
    record.portStatusBit6 = NDIDecoder::bitTest(portStatus, 6);
    record.portStatusBit7 = NDIDecoder::bitTest(portStatus, 7);
    record.portStatusBit9 = NDIDecoder::bitTest(portStatus, 9);
    record.frameNumber = fields.parseHex(mt_nFrameNumberLength);
    return record;
}

} // namespace

std::string NDIDecoder::calcCRC16(std::string_view bytes)
{
    constexpr unsigned oddParityTerm = 0xC001;
    unsigned crc = 0;
    for (const char byte : bytes) {
        const unsigned low = (crc ^ static_cast<unsigned char>(byte == '\r' ? '\n' : byte)) & 0xFF;
        // Does the eight shift steps of a byte at once: the parity of low decides on the constant,
        // and two shifted copies supply the rest. For "A" alone, low is 0x41 with two bits set, so
        // the result is 0x1040 ^ 0x2080 = 0x30C0. No term exceeds 16 bits, so four digits suffice.
        crc = (crc >> 8) ^ (std::popcount(low) % 2 != 0 ? oddParityTerm : 0) ^ (low << 6) ^ (low << 7);
    }

    // By hand, because formatText would allocate for every reply.
    std::string digits;
    for (const int shift : {12, 8, 4, 0})
        digits += "0123456789ABCDEF"[crc >> shift & 0xF];
    return digits;
}

std::string_view NDIDecoder::unframe(std::string_view line, bool checkCRC)
{
    const bool hasTrailer = line.size() >= trailerLength;
    const std::string_view reply = hasTrailer ? line.substr(0, line.size() - trailerLength) : line;
    // A line too short for a trailer fails the check, but is returned whole if none is wanted. In
    // "A30C0" plus a line end, the reply is "A" and its CRC matches. The digits are compared as
    // text, so they must be upper case.
    if (checkCRC && (!hasTrailer || line.substr(reply.size(), crcLength) != calcCRC16(reply)))
        throw std::string(NDIErrors::m_strCRCError);
    return reply;
}

std::optional<std::string_view> NDIDecoder::errorCode(std::string_view reply)
{
    if (!reply.starts_with(mt_strERROR))
        return std::nullopt;
    // The prefix guarantees five characters, so the subtraction cannot wrap around.
    return reply.substr(reply.size() - errorCodeLength);
}

void NDIDecoder::parsePortHandles(std::string_view reply, std::vector<std::string>& handles)
{
    Fields fields(reply);
    for (int left = fields.parseCount(); left > 0; --left) {
        // 020A0010B001 reads as count 2, then 0A and 0B, each followed by a status of 001, which
        // is dropped.
        handles.emplace_back(fields.take(handleLength));
        fields.take(handleStatusLength);
    }
}

std::string_view NDIDecoder::parseToolID(std::string_view reply)
{
    Fields fields(reply);
    fields.take(toolTypeLength);
    const std::string_view padded = fields.take(toolIDLength);
    const std::size_t first = padded.find_first_not_of(' ');
    // Blanks alone count as malformed, so the search from the end below is sure to find a
    // character.
    fields.require(first != std::string_view::npos);
    return padded.substr(first, padded.find_last_not_of(' ') + 1 - first);
}

NDIDecoder::SystemStatus NDIDecoder::parseTracking(std::string_view reply, Multipliers multipliers,
                                                   std::vector<TransformData>& records)
{
    Fields fields(reply);
    for (int left = fields.parseCount(); left > 0; --left)
        records.push_back(parseRecord(fields.getNextField(mt_strFieldDelimiter), multipliers));

    // Too short for both a count and a status, so the status is empty with no bits set.
    if (reply.size() < countLength + systemStatusLength)
        return {};
    const std::string_view status = reply.substr(reply.size() - systemStatusLength);
    return {status, Fields(reply, status).parseHex(systemStatusLength)};
}

bool NDIDecoder::headMatches(std::string_view a, std::string_view b)
{
    // Every text starts with the empty one, hence the first two checks.
    return !a.empty() && !b.empty() && (a.starts_with(b) || b.starts_with(a));
}

} // namespace qv
