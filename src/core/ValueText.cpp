/*
 * Converts attribute values along two paths that must agree. The stream functions add nan, inf and
 * vectors to what iostreams handle. The parse functions for numbers and vectors first try
 * from_chars through takePlain and, if that declines, start over on a stream. Failure shows as the
 * stream's failbit or as false from parse.
 */
#include "core/ValueText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qv::valueText {
namespace {

// Equals a stream's default precision, which append must match: 1234567 becomes 1.23457e+06 on
// both paths.
constexpr int significantDigits = 6;

/// A NaN is written without its sign.
template <class T>
T canonical(T value)
{
    return std::isnan(value) ? std::numeric_limits<T>::quiet_NaN() : value;
}

// Answers false so that a condition can end in "|| fail(in)".
bool fail(std::istream& in)
{
    in.setstate(std::ios::failbit);
    return false;
}

// Stops at the first mismatch; the characters taken up to there are not put back.
bool expectWord(std::istream& in, std::string_view word)
{
    return std::ranges::all_of(word, [&](char c) { return in.get() == c; }) || fail(in);
}

template <class T>
void readFloating(std::istream& in, T& value)
{
    // The sentry skips white space and fails the stream if nothing follows. The direct buffer
    // access below would do neither.
    if (!std::istream::sentry(in))
        return;
    std::streambuf& source = *in.rdbuf();
    const bool negative = source.sgetc() == '-';
    // Only a minus sign is consumed here; the character after it is just looked at. So "-2.5"
    // leaves "2.5" to be extracted and negated.
    const int first = negative ? source.snextc() : source.sgetc();

    if (first == 'i') {
        if (expectWord(in, "inf"))
            value = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    } else if (first == 'n') {
        if (expectWord(in, "nan"))
            value = std::numeric_limits<T>::quiet_NaN();
    } else if (!negative) {
        in >> value;
    } else if (first == '.' || (first >= '0' && first <= '9')) {
        // The sign is not put back, because not every stream can do that.
        in >> value;
        value = -value;
    } else {
        // Reached by "-", "--5" and "- 5". Without the check for a digit or point, extraction
        // would skip the blank or take the second sign. Zero is also what a failed extraction
        // stores.
        value = 0;
        in.setstate(first == EOF ? std::ios::failbit | std::ios::eofbit : std::ios::failbit);
    }
}

template <class T>
void appendFloating(std::string& text, T value)
{
    // Six significant digits take at most 13 characters, as in -1.23457e-308, so the conversion
    // cannot run out of room.
    char digits[32];
    const auto written =
        std::to_chars(digits, std::end(digits), canonical(value), std::chars_format::general, significantDigits);
    text.append(digits, written.ptr - digits);
}

template <class T>
bool parseFloating(std::string_view text, T& value)
{
    // Without terminators the number must fill the whole text. A leading blank or plus sign, for
    // example, makes takePlain decline, and the stream decides.
    return takePlain(text, value, "") || parseWithStream(text, value);
}

// Works on its own copy of the view, so after a false answer the caller still has the whole text
// for the stream. The values may then be partly filled, which parseWithStream resets.
bool parsePlainVector(std::string_view text, std::vector<float>& values)
{
    if (!text.starts_with('['))
        return false;
    text.remove_prefix(1);
    unsigned count = 0;
    if (!takePlain(text, count, ":"))
        return false;

    values.clear();
    // In "[2:1.5;3]" the first round takes "1.5;" and the second "3]". The count ends the loop,
    // not the bracket.
    for (float value = 0; values.size() < count; values.push_back(value))
        if (!takePlain(text, value, ";]"))
            return false;
    return true;
}

} // namespace

void write(std::ostream& out, float value)
{
    out << canonical(value);
}

void write(std::ostream& out, double value)
{
    out << canonical(value);
}

void write(std::ostream& out, long double value)
{
    out << canonical(value);
}

void read(std::istream& in, float& value)
{
    readFloating(in, value);
}

void read(std::istream& in, double& value)
{
    readFloating(in, value);
}

void read(std::istream& in, long double& value)
{
    readFloating(in, value);
}

void write(std::ostream& out, const std::vector<float>& values)
{
    out << '[' << values.size() << ':';
    for (std::size_t i = 0; i < values.size(); ++i)
        out << (i > 0 ? ";" : "") << canonical(values[i]);
    out << ']';
}

void read(std::istream& in, std::vector<float>& values)
{
    values.clear();
    unsigned count = 0;
    if (!expect(in, '[') || !(in >> count) || !expect(in, ':'))
        return;
    // No storage is reserved for the count, since the text may claim far more values than it
    // holds.
    while (in && values.size() < count) {
        float value = 0;
        read(in, value);
        if (!in)
            return;
        values.push_back(value);
        char separator = 0;
        // A missing separator fails the stream by itself, because the extraction finds no
        // character.
        if (in >> separator && separator != ';' && separator != ']')
            fail(in);
    }
}

bool expect(std::istream& in, char expected)
{
    char found = 0;
    return (in >> found && found == expected) || fail(in);
}

void readBytes(std::istream& in, std::size_t count, std::string& bytes)
{
    // A count of 200000 is read as three steps of 65536 and one of 3392.
    constexpr std::size_t step = 65536;
    while (in && count > 0) {
        const std::size_t held = bytes.size();
        const std::size_t wanted = std::min(count, step);
        bytes.resize(held + wanted);
        in.read(bytes.data() + held, static_cast<std::streamsize>(wanted));
        // Cuts off what a short read left unfilled. Such a read also fails the stream, which ends
        // the loop.
        bytes.resize(held + in.gcount());
        count -= wanted;
    }
}

std::istringstream inputStream(std::string_view text)
{
    std::istringstream in{std::string(text)};
    // A new stream takes the global locale, under which 1.5 might be written 1,5.
    in.imbue(std::locale::classic());
    return in;
}

std::ostringstream outputStream()
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    return out;
}

void append(std::string& text, float value)
{
    appendFloating(text, value);
}

void append(std::string& text, double value)
{
    appendFloating(text, value);
}

void append(std::string& text, const std::string& value)
{
    text += value;
}

void append(std::string& text, const std::vector<float>& values)
{
    text += '[';
    // The size matches the header's template better than the float or double overload, so it is
    // written as an integer.
    append(text, values.size());
    text += ':';
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            text += ';';
        appendFloating(text, values[i]);
    }
    text += ']';
}

bool parse(std::string_view text, float& value)
{
    return parseFloating(text, value);
}

bool parse(std::string_view text, double& value)
{
    return parseFloating(text, value);
}

bool parse(std::string_view text, std::string& value)
{
    value = text;
    return true;
}

bool parse(std::string_view text, std::vector<float>& values)
{
    return parsePlainVector(text, values) || parseWithStream(text, values);
}

} // namespace qv::valueText
