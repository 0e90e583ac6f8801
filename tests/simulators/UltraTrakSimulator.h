#pragma once

#include "simulators/RepeatingSimulator.h"

namespace qv::test {

/// Reports station 7 at 1 2 3, with the orientation 0.1 0.3 0.3 0.9.
class UltraTrakSimulator final : public RepeatingUdpSimulator {
public:
    UltraTrakSimulator()
        : RepeatingUdpSimulator("UltraTrakConfig", header("frame 1 size 90 header 57 record 33") + record('3', '2'))
    {}

    std::string source() const override { return "<UltraTrakSource number='7'/>"; }

    static std::string header(std::string text)
    {
        text.resize(57, ' ');
        return text;
    }

    static std::string record(char pair, char withinPair, float x = 1)
    {
        std::uint8_t bytes[33] = {};
        ByteWriter writer(bytes, std::endian::little);
        for (const char character : {pair, ' ', withinPair, ' '})
            writer.write<char>(character);
        for (const float value : {x, 2.0f, 3.0f, 0.1f, 0.3f, 0.3f, 0.9f})
            writer.write<float>(value);
        return std::string(asText(bytes));
    }
};

} // namespace qv::test
