#include "input/gps/NMEALineBuffer.h"

#include <cstring>
#include <utility>

namespace qv {

char* NMEALineBuffer::nextLine()
{
    begin = find('$', begin);
    const std::size_t lineFeed = find('\n', begin);
    if (lineFeed == end) {
        makeRoom();
        return nullptr;
    }
    buffer[lineFeed] = '\0';
    return reinterpret_cast<char*>(&buffer[std::exchange(begin, lineFeed + 1)]);
}

std::size_t NMEALineBuffer::find(char wanted, std::size_t from) const
{
    return std::min(asText(Bytes(buffer).first(end)).find(wanted, from), end);
}

void NMEALineBuffer::makeRoom()
{
    // What fills the whole buffer is no sentence, but one may have begun inside it.
    if (end - begin == capacity)
        begin = find('$', begin + 1);
    std::memmove(buffer.data(), buffer.data() + begin, end - begin);
    end -= std::exchange(begin, 0);
}

} // namespace qv
