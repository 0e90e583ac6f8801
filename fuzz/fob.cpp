/*
 * Feeds arbitrary bytes and then one whole record to a decoder, once with onlyBird set to 3 and
 * once without it.
 */
#include "Fuzz.h"
#include "input/fob/FOBDecoder.h"

/// Whatever came before it, the next whole record is read.
void qv::fuzz::testOne(Bytes input)
{
    constexpr std::uint8_t record[15] = {0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0x20, 0, 0, 0, 0, 3};
    for (const std::optional<int> onlyBird : {std::optional(3), std::optional<int>()}) {
        FOBDecoder decoder(36, onlyBird);
        for (const std::uint8_t byte : input)
            decoder.feed(byte);
        int readings = 0;
        for (const std::uint8_t byte : record)
            if (const auto reading = decoder.feed(byte)) {
                require(reading->bird == 3 && reading->orientation[0] == 0.5f);
                ++readings;
            }
        // Neither a lost record nor an extra reading is accepted.
        require(readings == 1);
    }
}
