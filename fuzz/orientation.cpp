#include "Fuzz.h"
#include "input/orientation/OrientationDecoder.h"

/// Whatever came before it, the next whole line is read.
void qv::fuzz::testOne(Bytes input)
{
    OrientationDecoder decoder;
    std::optional<OrientationDecoder::Angles> last;
    for (const Bytes bytes : {input, asBytes("\n1,2,3\n")})
        for (const std::uint8_t byte : bytes)
            last = decoder.feed(byte);
    require(last == OrientationDecoder::Angles{1, 2, 3});
}
