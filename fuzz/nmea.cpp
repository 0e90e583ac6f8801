#include "Fuzz.h"
#include "input/gps/NMEALineBuffer.h"
#include "input/gps/NMEAParser.h"

#include <string>
#include <vector>

namespace qv::fuzz {
namespace {

std::vector<std::string> linesOf(Bytes input, std::size_t largestRead)
{
    NMEALineBuffer buffer;
    std::vector<std::string> lines;
    for (ByteReader reader(input); !reader.rest().empty();) {
        const MutableBytes room = buffer.room();
        require(!room.empty());
        const Bytes bytes = reader.take(std::min({largestRead, room.size(), reader.rest().size()}));
        std::ranges::copy(bytes, room.begin());
        buffer.add(bytes.size());
        while (const char* line = buffer.nextLine())
            lines.emplace_back(line);
    }
    return lines;
}

} // namespace

/// The lines do not depend on how the bytes are split, and only a line with the right checksum is valid.
void testOne(Bytes input)
{
    const std::vector<std::string> lines = linesOf(input, input.size());
    require(lines == linesOf(input, 7));
    for (const std::string& line : lines) {
        require(line.starts_with('$') && line.find('\n') == std::string::npos);
        require(parseSentence(line)->type == GPResult::Invalid || checkChecksum(line));
    }

    // Past the checksum, which mutations rarely get right.
    for (const auto parse : {parseGGA, parseVTG, parseHDG, parsePGRMZ})
        parse(asText(input));
}

} // namespace qv::fuzz
