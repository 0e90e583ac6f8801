#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace qv {

/// What a Tessaly tracker reports of one body.
struct TessalyBody {
    enum class Fault { None, WrongLength, TooFewItems };

    /// The record was sound and the tracker has seen the body.
    bool valid = false;
    Fault fault = Fault::None;
    std::array<float, 3> position{};
    std::array<float, 4> orientation{0, 0, 0, 1}; ///< x, y, z, w
    bool button = false;
};

/// Finds the records in the answer to one measurement, without any I/O. Each lies between '<' and '>'.
class TessalyDecoder {
public:
    static constexpr char recordStart = '<';
    static constexpr char recordEnd = '>';

    /// The body whose record this byte completes, if any.
    std::optional<TessalyBody> feed(char byte);

    /// Gives up on the record that is under way.
    TessalyBody abandonRecord();

    bool isInRecord() const { return inRecord; }

    /// How many bytes have followed the latest '<', with the '>'.
    std::size_t length() const { return count; }
    /// Those bytes, as far as a record has room for them.
    std::string_view text() const { return std::string_view(record.data(), record.size()).substr(0, count); }

    /// The quaternion x, y, z, w of a matrix whose rows are the body's axes.
    static void MatToQuat(const float m[4][4], float* q);

private:
    static constexpr std::size_t recordLength = 96;

    std::array<char, recordLength> record{};
    std::size_t count = 0;
    bool inRecord = false;
    bool button = false;
};

} // namespace qv
