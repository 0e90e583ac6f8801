#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace qv {

/// Finds DynaSight packets in a byte stream that may begin mid-packet or lose bytes.
class DynaSightDecoder {
public:
    struct Reading {
        /// 0 to 7.
        int target;
        /// In metres.
        std::array<float, 3> position;
        float confidence;
    };

    /// The reading that this byte completes, if the packet's status says that it is usable.
    std::optional<Reading> feed(std::uint8_t byte);

private:
    std::optional<Reading> decode() const;

    std::array<std::uint8_t, 8> packet{};
    std::size_t held = 0;
};

} // namespace qv
