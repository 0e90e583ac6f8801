#include "input/ultratrak/UltraTrakDecoder.h"

#include "core/TextScanner.h"

namespace qv {
namespace {

constexpr std::size_t headerSize = 57;

/// 0 unless the header is four pairs of a word and a number.
std::int64_t announcedRecords(std::string_view header)
{
    TextScanner scanner(header.substr(0, header.find('\0')));
    std::array<std::int64_t, 4> numbers{};
    for (std::int64_t& number : numbers) {
        scanner.readWord();
        const std::optional<int> value = scanner.readDecimal();
        if (!value)
            return 0;
        number = *value;
    }
    [[maybe_unused]] const auto [unused, total, overhead, perRecord] = numbers;
    return perRecord > 0 ? (total - overhead) / perRecord : 0;
}

/// Two digits, each with a filler after it: a pair of stations from '0' on, and '1' or '2' within the pair.
int readStation(ByteReader& reader)
{
    const auto field = reader.readArray<std::int8_t, 4>();
    return 2 * (field[0] - '0') + (field[2] - '1');
}

} // namespace

std::span<const UltraTrakDecoder::Record> UltraTrakDecoder::decode(Bytes datagram)
{
    records.clear();
    ByteReader reader(datagram, std::endian::little);
    for (std::int64_t left = announcedRecords(asText(reader.take(headerSize))); left > 0; --left) {
        const Record record{readStation(reader), reader.readArray<float, 3>(), reader.readArray<float, 4>()};
        if (!reader.ok())
            break;
        if (record.station >= 0 && record.station <= lastStation)
            records.push_back(record);
        // A separator, which the last record may lack.
        reader.skip(1);
    }
    return records;
}

} // namespace qv
