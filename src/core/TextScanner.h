#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace qv {

/// Reads numbers from the front of a text as scanf would in the C locale, never past the text's end. Each read skips
/// leading white space; one that finds no number consumes nothing else. The text is borrowed.
class TextScanner {
public:
    explicit TextScanner(std::string_view text) : text(text) {}

    /// "%i": decimal, hexadecimal after 0x, octal after 0.
    std::optional<int> readInt() { return readInteger(0); }
    /// "%d"
    std::optional<int> readDecimal() { return readInteger(10); }
    /// "%x"
    std::optional<unsigned> readHex() { return readInteger(16); }
    /// "%f"
    std::optional<float> readFloat();
    /// "%lf"
    std::optional<double> readDouble();

    /// Fills the values in order, up to the first that is not a number, and answers how many it stored. Integers are
    /// read as by readInt.
    int readNumbers(std::span<int> values);
    int readNumbers(std::span<float> values);
    int readNumbers(std::span<double> values);

    /// "%s"; empty at the end of the text.
    std::string_view readWord();

    /// Consumes the literal if the text goes on with it, without skipping white space.
    bool skip(std::string_view literal);
    void skipSpace();

    std::string_view rest() const { return text; }

private:
    std::optional<int> readInteger(int base);

    template <class Convert>
    auto readWith(Convert convert);

    std::string_view text;
};

} // namespace qv
