#pragma once

#include <charconv>
#include <concepts>
#include <locale>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

/// The texts of attribute values. `write` and `read` define them on streams. `append` and `parse` serve the event text
/// form: they give the same bytes and take the same texts, but use a stream only for what is unusual.
namespace qv::valueText {

template <class T>
concept Character = std::same_as<T, char> || std::same_as<T, signed char> || std::same_as<T, unsigned char>;

template <class T>
void write(std::ostream& out, const T& value)
{
    out << value;
}

template <class T>
void read(std::istream& in, T& value)
{
    in >> value;
}

// Floating values as the stream has them, and also nan, inf and -inf.
void write(std::ostream& out, float value);
void write(std::ostream& out, double value);
void write(std::ostream& out, long double value);
void read(std::istream& in, float& value);
void read(std::istream& in, double& value);
void read(std::istream& in, long double& value);

// A vector is written [3:1.5;2;3].
void write(std::ostream& out, const std::vector<float>& values);
void read(std::istream& in, std::vector<float>& values);

/// Consumes the next character that is not white space, and fails the stream unless it is the expected one.
bool expect(std::istream& in, char expected);

/// Appends up to count bytes of the stream. Storage grows with the bytes that are there, not with the count.
void readBytes(std::istream& in, std::size_t count, std::string& bytes);

// String streams that ignore the host program's locale.
std::istringstream inputStream(std::string_view text);
std::ostringstream outputStream();

/// Reads the value from a stream that holds exactly the text.
template <class T>
bool parseWithStream(std::string_view text, T& value)
{
    value = T();
    std::istringstream in = inputStream(text);
    valueText::read(in, value);
    return !in.fail();
}

template <class T>
void append(std::string& text, const T& value)
{
    if constexpr (Character<T>) {
        text += static_cast<char>(value);
    } else if constexpr (std::integral<T>) {
        char digits[24];
        text.append(digits, std::to_chars(digits, std::end(digits), +value).ptr - digits);
    } else {
        std::ostringstream out = outputStream();
        valueText::write(out, value);
        text += out.view();
    }
}

/// Unlike `read`, this takes a character or a string exactly as it stands, blank or not.
template <class T>
bool parse(std::string_view text, T& value)
{
    if constexpr (Character<T>) {
        if (text.size() == 1) {
            value = static_cast<T>(text[0]);
            return true;
        }
    } else if constexpr (std::same_as<T, bool>) {
        if (text == "0" || text == "1") {
            value = text == "1";
            return true;
        }
    } else if constexpr (std::integral<T>) {
        if (std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc())
            return true;
    }
    return parseWithStream(text, value);
}

void append(std::string& text, float value);
void append(std::string& text, double value);
void append(std::string& text, const std::string& value);
void append(std::string& text, const std::vector<float>& values);
bool parse(std::string_view text, float& value);
bool parse(std::string_view text, double& value);
bool parse(std::string_view text, std::string& value);
bool parse(std::string_view text, std::vector<float>& values);

/// Consumes a number from the front of the text if it is spelled as the writer spells it and one of the terminators
/// follows, which is consumed too. False means only that a stream must decide.
template <class T>
bool takePlain(std::string_view& text, T& value, std::string_view terminators)
{
    const char* end = text.data() + text.size();
    const auto [next, error] = std::from_chars(text.data(), end, value);
    // A final digit rules out the spellings of infinity and NaN, of which from_chars takes more than `read`.
    if (error != std::errc() || next[-1] < '0' || next[-1] > '9')
        return false;
    if (next == end ? !terminators.empty() : terminators.find(*next) == std::string_view::npos)
        return false;
    text = std::string_view(next == end ? end : next + 1, end);
    return true;
}

} // namespace qv::valueText
