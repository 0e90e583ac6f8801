/*
 * Turns the byte stream of one screen into points. Bytes gather into a line, the field before the
 * first comma is skipped, and the rest is read as groups of flag, x and y until the text ends or a
 * group is malformed.
 */
#include "input/pellix/PellixDecoder.h"

#include "core/TextScanner.h"

namespace qv {
namespace {

constexpr char pressedFlag = 'Y';

/// Empty without a comma, as for the lines "READY" and "0".
std::string_view afterComma(std::string_view text)
{
    const std::size_t comma = text.find(',');
    return comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
}

std::optional<int> readCoordinate(TextScanner& scanner)
{
    return scanner.skip(",") ? scanner.readDecimal() : std::nullopt;
}

} // namespace

bool PellixDecoder::feed(Bytes bytes, std::vector<PellixPoint>& points)
{
    for (const char character : asText(bytes))
        if (const auto line = lines.feed(character)) {
            parse(*line, points);
            return true;
        }
    return false;
}

void PellixDecoder::parse(std::string_view line, std::vector<PellixPoint>& points) const
{
    // From "2,Y,120,455,N,300,80" the first pass starts at "Y,120,..." and leaves ",N,300,80",
    // whose comma is cut for the second. The loop condition keeps `rest` non-empty, which
    // substr(1) and front() need.
    for (std::string_view rest = afterComma(line); !rest.empty();) {
        TextScanner scanner(rest.substr(1));
        const std::optional<int> x = readCoordinate(scanner);
        const std::optional<int> y = readCoordinate(scanner);
        if (!x || !y)
            return;
        points.push_back({*x + xOffset, *y + yOffset, rest.front() == pressedFlag});
        rest = afterComma(scanner.rest());
    }
}

} // namespace qv
