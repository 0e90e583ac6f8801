#include "Fuzz.h"
#include "input/dynasight/DynaSightDecoder.h"

/// Whatever came before them, the second of two whole packets is read.
void qv::fuzz::testOne(Bytes input)
{
    constexpr std::uint8_t packet[] = {0x84, 0x87, 0x4E, 0x20, 0, 0, 0, 0};
    DynaSightDecoder decoder;
    std::optional<DynaSightDecoder::Reading> last;
    for (const Bytes bytes : {input, Bytes(packet), Bytes(packet)})
        for (const std::uint8_t byte : bytes)
            last = decoder.feed(byte);
    require(last && last->target == 5 && last->position[0] == 1);
}
