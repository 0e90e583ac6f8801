#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace qv {

/// Reorders and mirrors a device's axes.
struct AxisMapping {
    using Triple = std::array<int, 3>;
    static constexpr int lastAxis = 2;

    /// The three decimal integers that the text starts with, if it has that many.
    static std::optional<Triple> parseTriple(std::string_view text);

    /// Maps the first three components in place.
    void correctData(float* vector) const;

    /// For each output axis, the input axis that it takes: 0 to lastAxis.
    Triple axes{0, 1, 2};
    /// Nonzero for each output axis whose sign is changed.
    Triple inverted{};
};

} // namespace qv
