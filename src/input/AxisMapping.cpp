/*
 * Reads axis settings from text and applies them to a vector.
 */
#include "input/AxisMapping.h"

#include "core/TextScanner.h"

namespace qv {

std::optional<AxisMapping::Triple> AxisMapping::parseTriple(std::string_view text)
{
    TextScanner scanner(text);
    Triple values{};
    for (int& value : values) {
        const std::optional<int> number = scanner.readDecimal();
        if (!number)
            return std::nullopt;
        // Any integer passes; axes must be checked against lastAxis before use.
        value = *number;
    }
    return values;
}

void AxisMapping::correctData(float* vector) const
{
    // Copied first, because outputs overwrite inputs. Axes 1 0 2 with inversion 0 0 1 turn (1, 2,
    // 3) into (2, 1, -3).
    const std::array input{vector[0], vector[1], vector[2]};
    for (std::size_t k = 0; k < input.size(); ++k)
        vector[k] = inverted[k] ? -input[axes[k]] : input[axes[k]];
}

} // namespace qv
