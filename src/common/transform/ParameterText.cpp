/*
 * Reads triples and rotations from text and brings each rotation notation to one quaternion form.
 * parseRotationSpec looks the type up in a table of parsers, which work on a scratch array, and
 * copies the result out once it has passed all checks.
 */
#include "common/transform/ParameterText.h"

#include "core/MathUtils.h"
#include "core/NumberList.h"
#include "tool/Format.h"

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

bool parseQuaternion(std::string_view text, float* quaternion)
{
    if (parseNumberList(text, quaternion, 4) != 4)
        return false;
    MathUtils::normalizeQuaternion(quaternion);
    return true;
}

bool parseMatrix(std::string_view text, float* quaternion)
{
    // A matrix from rounded text rarely has a determinant of exactly 1, hence the margin. A
    // uniform scale of 1.03 gives about 1.093 and passes, 1.05 gives about 1.158 and fails, and a
    // mirror image gives -1 and fails.
    constexpr double smallestDeterminant = 0.9;
    constexpr double largestDeterminant = 1.1;

    TextScanner scanner(text);
    float matrix[3][3];
    // One scanner serves all rows, so each row goes on where the last one stopped.
    for (auto& row : matrix)
        if (scanner.readNumbers(row) != 3)
            return false;

    const float determinant = MathUtils::determinant(matrix);
    if (determinant < smallestDeterminant || determinant > largestDeterminant) {
        printText("Matrix is not a pure rotation matrix !\n");
        return false;
    }
    MathUtils::matrixToQuaternion(matrix, quaternion);
    return true;
}

bool parseEuler(std::string_view text, float* quaternion)
{
    float angles[3];
    if (!parseFloatTriple(text, angles))
        return false;
    MathUtils::eulerToQuaternion(angles[0], angles[1], angles[2], quaternion);
    return true;
}

bool parseAxisAngle(std::string_view text, float* quaternion)
{
    float axisAngle[4];
    if (parseNumberList(text, axisAngle, 4) != 4)
        return false;
    MathUtils::axisAngleToQuaternion(axisAngle, quaternion);
    return true;
}

struct Notation {
    std::string_view type;
    bool (*parse)(std::string_view text, float* quaternion);
};

// A new notation needs just a parser and an entry here.
constexpr Notation notations[] = {
    {"quaternion", parseQuaternion},
    {"matrix", parseMatrix},
    {"euler", parseEuler},
    {"axisangle", parseAxisAngle},
};

} // namespace

bool parseFloatTriple(std::string_view text, float triple[3])
{
    // Numbers read before a failure end up here and not in the caller's triple.
    float parsed[3];
    if (parseNumberList(text, parsed, 3) != 3)
        return false;
    std::ranges::copy(parsed, triple);
    return true;
}

bool parseRotationSpec(std::string_view text, std::string_view type, float quaternion[4])
{
    const Notation* notation = std::ranges::find(notations, type, &Notation::type);
    float parsed[4];
    if (notation == std::end(notations) || !notation->parse(text, parsed))
        return false;
    // Normalising 0 0 0 0 gives NaN, which would spread to every output.
    if (!std::isfinite(MathUtils::dot(parsed, parsed, 4)))
        return false;
    std::ranges::copy(parsed, quaternion);
    return true;
}

} // namespace qv
