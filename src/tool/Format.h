#pragma once

#include <clocale>
#include <cstdarg>
#include <string>
#include <string_view>

namespace qv {

/// The C locale, for numbers that must read and print the same whatever locale the host program has set.
locale_t cLocale();

/// printf into a string of any length, in the C locale.
[[gnu::format(printf, 1, 2)]] std::string formatText(const char* format, ...);
[[gnu::format(printf, 1, 0)]] std::string formatTextList(const char* format, va_list arguments);

/// Writes to standard output in one piece and flushes. Any thread may call.
void printText(std::string_view text);

/// printText of a formatted text.
[[gnu::format(printf, 1, 2)]] void print(const char* format, ...);

/// The system's text for an errno value. Any thread may call.
std::string errorText(int error);

} // namespace qv
