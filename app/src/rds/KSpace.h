#pragma once

#include "Image.h"

#include <vector>

namespace qv {

/// Files the lines of a scan into a real and an imaginary plane for each receiver channel. The channels take turns:
/// line 0 of each, then line 1 of each, and so on.
class KSpace {
public:
    using Sample = std::int16_t;

    /// Both the lines of a plane and the samples of a line.
    static constexpr int side = 256;
    static constexpr std::size_t planeSamples = side * side;
    static constexpr std::size_t planeBytes = planeSamples * sizeof(Sample);

    /// Each image holds the planes of all channels one below the other, channel 0 on top.
    struct Scan {
        Image real;
        Image imaginary;
    };

    explicit KSpace(int channels);

    /// From big-endian pairs of an imaginary and a real part. False, and no channel has had its turn, if the samples
    /// are too few or the planes are full.
    bool addLine(Bytes raw);

    /// A copy of the planes. The next line is line 0 again, of the channel whose turn it is; until they are replaced,
    /// the old lines stay.
    Scan completeScan();

private:
    int channels;
    std::vector<Sample> real;
    std::vector<Sample> imaginary;
    int channel = 0;
    int line = 0;
};

} // namespace qv
