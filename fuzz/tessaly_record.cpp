#include "Fuzz.h"
#include "tessaly/TessalyDecoder.h"

#include <cmath>

/// A valid body comes from a record of the right length and has a finite pose.
void qv::fuzz::testOne(Bytes input)
{
    const auto isFinite = [](float value) { return std::isfinite(value); };
    TessalyDecoder decoder;
    for (const char byte : asText(input)) {
        const std::optional<TessalyBody> body = decoder.feed(byte);
        require(decoder.text().size() <= decoder.length());
        if (body && body->valid)
            require(decoder.length() == 96 && std::ranges::all_of(body->position, isFinite) &&
                    std::ranges::all_of(body->orientation, isFinite));
    }
}
