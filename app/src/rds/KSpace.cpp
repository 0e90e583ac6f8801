/*
 * Files sample pairs by channel, line and column in two flat arrays. addLine moves the write
 * position, and completeScan copies the arrays and rewinds the line.
 */
#include "rds/KSpace.h"

namespace qv {

KSpace::KSpace(int channels) : channels(channels), real(channels * planeSamples), imaginary(channels * planeSamples) {}

bool KSpace::addLine(Bytes raw)
{
    if (line == side || raw.size() < 2 * side * sizeof(Sample))
        return false;

    ByteReader reader(raw);
    const std::size_t first = channel * planeSamples + line * side;
    for (std::size_t i = first; i < first + side; ++i) {
        imaginary[i] = reader.read<Sample>();
        real[i] = reader.read<Sample>();
    }
    if (++channel == channels) {
        channel = 0;
        ++line;
    }
    return true;
}

KSpace::Scan KSpace::completeScan()
{
    line = 0;
    const int height = channels * side;
    return {Image(side, height, sizeof(Sample), real.data()), Image(side, height, sizeof(Sample), imaginary.data())};
}

} // namespace qv
