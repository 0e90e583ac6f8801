/*
 * Consumes text by shrinking a borrowed view from the front. The numeric reads meet in readWith,
 * which skips white space, copies the leading characters that a number might contain and lets the
 * C conversion decide how many of them belong to it.
 */
#include "core/TextScanner.h"

#include "tool/Format.h"

#include <algorithm>
#include <cstdlib>

namespace qv {
namespace {

constexpr std::string_view whiteSpace = " \t\n\v\f\r";

// Letters are needed for hexadecimal digits, the x prefix, exponents, inf and nan. Too wide a
// choice does no harm, as the conversion stops by itself.
bool canBeInNumber(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' || c == '+' ||
           c == '-';
}

template <class T>
int readEach(TextScanner& scanner, std::optional<T> (TextScanner::*read)(), std::span<T> values)
{
    int stored = 0;
    for (T& value : values) {
        const std::optional<T> number = (scanner.*read)();
        if (!number)
            break;
        // Values from the first failure on keep what they held before.
        value = *number;
        ++stored;
    }
    return stored;
}

} // namespace

template <class Convert>
auto TextScanner::readWith(Convert convert)
{
    skipSpace();
    // The C conversions need a terminator.
    const std::string token(text.begin(), std::ranges::find_if_not(text, canBeInNumber));
    char* end = nullptr;
    const auto value = convert(token.c_str(), &end);
    // For "12abc" in base 10 the token is all five characters, but end stands after 12, so "abc"
    // remains. Without a number end equals the start and nothing is removed.
    text.remove_prefix(end - token.c_str());
    return end == token.c_str() ? std::nullopt : std::optional(value);
}

std::optional<int> TextScanner::readInteger(int base)
{
    // With a 64-bit long, "ffffffff" in base 16 narrows to -1, which readHex's conversion to
    // unsigned turns back into 4294967295.
    return readWith(
        [base](const char* token, char** end) { return static_cast<int>(strtol_l(token, end, base, cLocale())); });
}

std::optional<double> TextScanner::readDouble()
{
    return readWith([](const char* token, char** end) { return strtod_l(token, end, cLocale()); });
}

std::optional<float> TextScanner::readFloat()
{
    return readDouble();
}

int TextScanner::readNumbers(std::span<int> values)
{
    return readEach(*this, &TextScanner::readInt, values);
}

int TextScanner::readNumbers(std::span<float> values)
{
    return readEach(*this, &TextScanner::readFloat, values);
}

int TextScanner::readNumbers(std::span<double> values)
{
    return readEach(*this, &TextScanner::readDouble, values);
}

std::string_view TextScanner::readWord()
{
    skipSpace();
    const std::string_view word = text.substr(0, text.find_first_of(whiteSpace));
    text.remove_prefix(word.size());
    return word;
}

bool TextScanner::skip(std::string_view literal)
{
    if (!text.starts_with(literal))
        return false;
    text.remove_prefix(literal.size());
    return true;
}

void TextScanner::skipSpace()
{
    // In a blank text the search gives npos, and remove_prefix must not be given more than the
    // size.
    text.remove_prefix(std::min(text.find_first_not_of(whiteSpace), text.size()));
}

} // namespace qv
