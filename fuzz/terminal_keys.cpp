#include "Fuzz.h"
#include "common/console/KeyDecoder.h"
#include "common/console/Keys.h"

/// No byte makes more than one key, and after a pause the next key is understood whatever came before.
void qv::fuzz::testOne(Bytes input)
{
    KeyDecoder decoder;
    std::vector<int> keys;
    for (const char byte : asText(input))
        decoder.feed(byte, keys);
    decoder.flush(keys);
    require(keys.size() <= input.size() && std::ranges::count(keys, key::none) == 0);

    keys.clear();
    decoder.feed('q', keys);
    require(keys == std::vector<int>{'q'});
}
