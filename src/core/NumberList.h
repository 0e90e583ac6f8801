#pragma once

#include "core/TextScanner.h"
#include "tool/Format.h"

#include <algorithm>
#include <concepts>
#include <string>
#include <string_view>

namespace qv {

/// The types of number that a configuration attribute can hold.
template <class T>
concept AttributeNumber = std::same_as<T, int> || std::same_as<T, float> || std::same_as<T, double>;

/// The values separated by blanks, floating ones with six decimals.
template <AttributeNumber T>
std::string formatNumberList(const T* values, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += ' ';
        if constexpr (std::same_as<T, int>)
            text += std::to_string(values[i]);
        else
            text += formatText("%f", values[i]);
    }
    return text;
}

/// Stores up to count values, stopping at the first text that is not a number, and answers how many it stored.
template <AttributeNumber T>
int parseNumberList(std::string_view text, T* values, int count)
{
    return TextScanner(text).readNumbers(std::span(values, static_cast<std::size_t>(std::max(count, 0))));
}

} // namespace qv
