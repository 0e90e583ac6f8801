#include "Fuzz.h"
#include "input/ultratrak/UltraTrakDecoder.h"

/// No header makes more records than the datagram has room for.
void qv::fuzz::testOne(Bytes input)
{
    UltraTrakDecoder decoder;
    const auto records = decoder.decode(input);
    require(records.empty() || 56 + 33 * records.size() <= input.size());
    for (const UltraTrakDecoder::Record& record : records)
        require(record.station >= 0 && record.station <= UltraTrakDecoder::lastStation);
}
