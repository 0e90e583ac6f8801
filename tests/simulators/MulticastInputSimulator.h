#pragma once

#include "simulators/RepeatingSimulator.h"

#include <numbers>

namespace qv::test {

/// Reports station 0 as not seen and station 1 as seen.
class MulticastInputSimulator final : public RepeatingUdpSimulator {
public:
    MulticastInputSimulator() : RepeatingUdpSimulator("MulticastInputConfig", datagram({0, 1})) {}

    std::string source() const override { return "<MulticastInputSource number='1'/>"; }

    /// A record for each validity word. Station k is at k 2 3 with confidence 0.75, turned by 90, 60 and 180 degrees.
    static std::string datagram(const std::vector<std::uint16_t>& validity, std::uint16_t version = 1)
    {
        constexpr std::uint16_t flags = 5;
        constexpr std::uint16_t unused = 0xFFFF;
        constexpr float pi = std::numbers::pi_v<float>;
        std::uint8_t bytes[512];
        ByteWriter writer(bytes);
        for (const std::uint16_t word : {version, static_cast<std::uint16_t>(validity.size()), flags})
            writer.write<std::uint16_t>(word);
        float station = 0;
        for (const std::uint16_t valid : validity) {
            writer.write<std::uint16_t>(valid);
            writer.write<std::uint16_t>(unused);
            for (const float value : {station++, 2.0f, 3.0f, pi / 2, pi / 3, pi})
                writer.write<float>(value);
            writer.write<std::uint16_t>(unused);
            writer.write<float>(0.75f);
        }
        return std::string(asText(writer.written()));
    }
};

} // namespace qv::test
