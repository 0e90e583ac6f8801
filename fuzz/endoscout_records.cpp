#include "Fuzz.h"
#include "endoscout/EndoScoutDecoder.h"

#include <vector>

/// The decoder stays within each record, and only data records give a pose.
void qv::fuzz::testOne(Bytes input)
{
    EndoScoutDecoder decoder;
    for (ByteReader stream(input); stream.ok();) {
        const Bytes bytes = stream.take(decoder.nextRecordLength());
        const std::vector record(bytes.begin(), bytes.end());
        if (decoder.decode(asText(record)))
            require(asText(record).starts_with("DATA"));
    }
}
