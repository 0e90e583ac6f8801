/*
 * Repeats one 90-byte datagram, a text header of 57 bytes and a binary record of 33.
 */
#include "simulators/UltraTrakSimulator.h"

#include "tool/Format.h"

namespace qv::test {

UltraTrakSimulator::UltraTrakSimulator()
    : RepeatingUdpSimulator("UltraTrakConfig", header("frame 1 size 90 header 57 record 33") + record('3', '2', 1))
{}

std::string UltraTrakSimulator::header(const char* text)
{
    // Pads with spaces but does not cut a longer text.
    return formatText("%-57s", text);
}

std::string UltraTrakSimulator::record(char pair, char withinPair, float x)
{
    // Four characters and seven floats fill 32 bytes; the last one stays zero and is sent too.
    std::uint8_t bytes[33] = {};
    ByteWriter writer(bytes, std::endian::little);
    for (const char character : {pair, ' ', withinPair, ' '})
        writer.write<char>(character);
    for (const float value : {x, 2.0f, 3.0f, 0.1f, 0.3f, -0.3f, 0.9f})
        writer.write<float>(value);
    return std::string(asText(bytes));
}

} // namespace qv::test
