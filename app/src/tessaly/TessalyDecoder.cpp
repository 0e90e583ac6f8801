/*
 * Cuts records out of a byte stream and turns each into a pose. feed is a two-state machine:
 * outside a record it looks for the start and for button marks, and inside it stores bytes until
 * the end mark. A record of the right length goes to parseRecord, which reads position, status and
 * two axes in that order and builds the quaternion from the axes.
 */
#include "tessaly/TessalyDecoder.h"

#include "CrossProduct.h"
#include "core/MathUtils.h"
#include "core/TextScanner.h"

#include <cmath>

namespace qv {
namespace {

using Vector = std::array<float, 3>;

constexpr Vector unitZ{0, 0, 1};
constexpr char buttonMark = '1';
constexpr int firstInvalidStatus = 1011;

/// A second axis for a tool that reports only its direction: at right angles to it, and as close to z as can be.
Vector chooseSecondAxis(const Vector& u)
{
    constexpr float negligible = 0.00001f;
    const Vector w = cross(u.data(), unitZ.data());
    const float length = std::hypot(w[0], w[1], w[2]);
    // Along z the cross product vanishes and has no direction to normalise, so y serves instead.
    // For u = (1, 0, 0) the result is z itself.
    if (length < negligible)
        return {0, 1, 0};
    const Vector across{w[0] / length, w[1] / length, w[2] / length};
    return cross(across.data(), u.data());
}

std::array<float, 4> orientationOf(const Vector& u, Vector v)
{
    // An all-zero second axis means that the tool reports only its direction.
    if (v == Vector{})
        v = chooseSecondAxis(u);
    const Vector w = cross(u.data(), v.data());
    const float m[4][4] = {{u[0], u[1], u[2], 0}, {v[0], v[1], v[2], 0}, {w[0], w[1], w[2], 0}, {0, 0, 0, 1}};
    std::array<float, 4> q{};
    TessalyDecoder::MatToQuat(m, q.data());
    return q;
}

bool isFinite(std::span<const float> values)
{
    return std::ranges::all_of(values, [](float value) { return std::isfinite(value); });
}

bool readVector(TextScanner& scanner, Vector& vector)
{
    return scanner.readNumbers(vector) == std::ssize(vector) && isFinite(vector);
}

TessalyBody parseRecord(std::string_view text, bool button)
{
    TextScanner scanner(text);
    Vector position{};
    Vector u{};
    Vector v{};
    const std::optional<int> status = readVector(scanner, position) ? scanner.readDecimal() : std::nullopt;
    if (!status || !readVector(scanner, u) || !readVector(scanner, v))
        return {.fault = TessalyBody::Fault::TooFewItems};

    const std::array<float, 4> orientation = orientationOf(u, v);
    // Status 1010 is still valid and 1011 is not. Axes that yield no finite quaternion also make
    // the body invalid.
    return {.valid = *status < firstInvalidStatus && isFinite(orientation),
            .position = position,
            .orientation = orientation,
            .button = button};
}

} // namespace

std::optional<TessalyBody> TessalyDecoder::feed(char byte)
{
    if (!inRecord) {
        // Once seen, a mark holds for every later record of this decoder, so each measurement
        // needs a new one.
        button = button || byte == buttonMark;
        inRecord = byte == recordStart;
        if (inRecord)
            count = 0;
        return std::nullopt;
    }

    // Bytes beyond the array are counted but not stored, so an overlong record is still recognised
    // by its length.
    if (count < record.size())
        record[count] = byte;
    ++count;
    if (byte != recordEnd)
        return std::nullopt;
    // The length includes the end mark: 95 characters and '>'.
    if (count != recordLength)
        return abandonRecord();
    inRecord = false;
    return parseRecord(text(), button);
}

TessalyBody TessalyDecoder::abandonRecord()
{
    inRecord = false;
    return {.fault = TessalyBody::Fault::WrongLength};
}

void TessalyDecoder::MatToQuat(const float m[4][4], float* q)
{
    // MathUtils has the axes in the columns.
    const float transposed[3][3] = {
        {m[0][0], m[1][0], m[2][0]}, {m[0][1], m[1][1], m[2][1]}, {m[0][2], m[1][2], m[2][2]}};
    MathUtils::matrixToQuaternion(transposed, q);
}

} // namespace qv
