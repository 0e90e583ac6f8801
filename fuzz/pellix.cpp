#include "Fuzz.h"
#include "input/pellix/PellixDecoder.h"

#include <limits>

/// A line gives the same points in one piece and byte by byte.
void qv::fuzz::testOne(Bytes input)
{
    PellixDecoder decoder(std::numeric_limits<int>::max(), std::numeric_limits<int>::min());
    std::vector<PellixPoint> whole;
    const bool complete = decoder.feed(input, whole);

    decoder.reset();
    std::vector<PellixPoint> split;
    std::size_t at = 0;
    while (at < input.size() && !decoder.feed(input.subspan(at, 1), split))
        ++at;
    require(complete == (at < input.size()) && split == whole);
}
