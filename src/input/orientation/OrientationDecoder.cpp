/*
 * Gathers bytes into lines and overwrites the kept angles number by number.
 */
#include "input/orientation/OrientationDecoder.h"

#include "core/TextScanner.h"

#include <utility>

namespace qv {

std::optional<OrientationDecoder::Angles> OrientationDecoder::feed(std::uint8_t byte)
{
    // Without this, the LF of a CR LF would reach the gatherer as a second line end.
    if (std::exchange(previousByte, byte) == '\r' && byte == '\n')
        return std::nullopt;
    const std::optional<std::string_view> line = lines.feed(static_cast<char>(byte));
    if (!line)
        return std::nullopt;

    TextScanner scanner(*line);
    for (float& angle : angles) {
        const std::optional<float> value = scanner.readFloat();
        // With 10,20,30 kept, the line "15,x,40" gives 15,20,30.
        angle = value.value_or(angle);
        if (!value || !scanner.skip(","))
            break;
    }
    return angles;
}

} // namespace qv
