#include "Fuzz.h"
#include "input/multicast/MulticastInputDecoder.h"

/// A datagram that is refused stores nothing.
void qv::fuzz::testOne(Bytes input)
{
    MulticastInputDecoder decoder;
    if (decoder.parseString(input))
        for (int number = 0; number < MulticastInputDecoder::stationCount; ++number)
            require(!decoder.station(number).valid);
}
