/*
 * Collects characters until the text ends with a terminator, then hands out a view of the line.
 */
#include "input/LineGatherer.h"

#include <utility>

namespace qv {

std::optional<std::string_view> LineGatherer::feed(char character)
{
    // The finished line is cleared only now, because the caller's view pointed into it.
    if (std::exchange(complete, false))
        text.clear();
    if (text.size() == maxLength) {
        // The last character stays, as it may begin the terminator.
        text.erase(0, maxLength - 1);
        tooLong = true;
    }
    text += character;

    for (const std::string_view terminator : terminators)
        if (text.ends_with(terminator)) {
            complete = true;
            // After an overflow the text is only the tail of a line, so its length is given as 0.
            const std::size_t length = std::exchange(tooLong, false) ? 0 : text.size() - terminator.size();
            return std::string_view(text).substr(0, length);
        }
    return std::nullopt;
}

} // namespace qv
