#include "network/Datagram.h"

#include "Fuzz.h"
#include "core/Event.h"

/// Whatever the decoder finds can be parsed safely, and comes back the same from the encoder.
void qv::fuzz::testOne(Bytes input)
{
    static DatagramEncoder encoder;
    Event event;
    DatagramDecoder decoder(input);
    while (const auto record = decoder.next()) {
        require(decoder.isValid() && record->station >= 0);
        event.parseText(record->eventText);

        if (!encoder.add(*record))
            continue;
        const auto again = DatagramDecoder(encoder.finish(record->station)).next();
        require(again && again->station == record->station && again->name == record->name &&
                again->eventText == record->eventText);
    }
}
