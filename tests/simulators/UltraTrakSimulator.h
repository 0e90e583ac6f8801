#pragma once

#include "simulators/RepeatingSimulator.h"

namespace qv::test {

/// Reports station 7 at 1 2 3, with the orientation 0.1 0.3 -0.3 0.9.
class UltraTrakSimulator final : public RepeatingUdpSimulator {
public:
    UltraTrakSimulator();

    std::string source() const override { return "<UltraTrakSource number='7'/>"; }

    /// The text, filled up to the size of a header.
    static std::string header(const char* text);
    /// With its separator.
    static std::string record(char pair, char withinPair, float x);
};

} // namespace qv::test
