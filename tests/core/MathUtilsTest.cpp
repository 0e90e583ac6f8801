/*
 * Checks the quaternion, matrix and angle functions against results worked out by hand or against
 * each other. Quaternions are stored x, y, z, w and angles are in radians. Several calls pass the
 * same vector as input and output, so the functions must read their operands before they overwrite
 * them.
 */
#include "core/MathUtils.h"

#include "support/Events.h"

#include <cmath>

namespace qv::test {
namespace {

using M = MathUtils;
using Vector = M::Vector;

constexpr auto quarterTurn = static_cast<float>(M::Pi / 2);
constexpr float half = 0.70710678f;

Vector about(float x, float y, float z, float angle)
{
    Vector q;
    return M::axisAngleToQuaternion({x, y, z, angle}, q);
}

Vector rotated(const Vector& q, Vector v)
{
    // v is both the argument and the result, and being a copy it leaves the caller's vector alone.
    return M::rotateVector(q, v, v);
}

TEST(MathUtils, EulerAnglesTurnAboutXThenYThenZ)
{
    const Vector v{1, -2, 3};
    Vector q;
    EXPECT_THAT(M::eulerToQuaternion(quarterTurn, 0, 0, q), isNear({half, 0, 0, half}));
    // A quarter turn about x takes y to z and z to -y, so (1, -2, 3) becomes (1, -3, -2).
    EXPECT_THAT(rotated(q, v), isNear({1, -3, -2}));

    M::eulerToQuaternion(0.1f, 0.7f, -1.3f, q);
    EXPECT_THAT(rotated(q, v), isNear(rotated(about(0, 0, 1, -1.3f),
                                              rotated(about(0, 1, 0, 0.7f), rotated(about(1, 0, 0, 0.1f), v)))));

    Vector ordered(4);
    // The angles come in the order that the constant names, here z first, and give the same
    // rotation as the x, y, z form above.
    M::eulerToQuaternion(-1.3, 0.7, 0.1, M::ZYX, ordered.data());
    EXPECT_THAT(ordered, isNear(q));
    M::eulerToQuaternion(M::Pi / 2, M::Pi / 2, 0, M::YXZ, ordered.data());
    // This is the turn about y times the turn about x. The opposite order would give +0.5 for z.
    EXPECT_THAT(ordered, isNear({0.5, 0.5, -0.5, 0.5}));
}

TEST(MathUtils, ProductAndInverse)
{
    Vector p{1, 2, 3, 4};
    EXPECT_THAT(M::multiplyQuaternion(p, {5, 6, 7, 8}, p), isNear({24, 48, 48, -6}));
    // The input has length 5; its conjugate is divided by 5, so the result has unit length.
    EXPECT_THAT(M::invertQuaternion({0, 3, 0, 4}, p), isNear({0, -0.6f, 0, 0.8f}));
    EXPECT_THAT(M::normalizeQuaternion(p = {2, 0, 0, 2}), isNear({half, 0, 0, half}));
}

TEST(MathUtils, MatrixRoundTripThroughEveryBranch)
{
    // The first rotation has a large w. The others turn by 3, near a half turn, where w is only
    // about 0.07 and x, y and z in turn are the largest component.
    const Vector rotations[] = {about(0.6f, 0, 0.8f, 0.5f), about(0.8f, 0.6f, 0, 3), about(0, 0.8f, 0.6f, 3),
                                about(0.6f, 0, 0.8f, 3)};
    for (const Vector& rotation : rotations) {
        // Twice the unit length, which the matrix must not show; the determinant of 1 confirms it.
        double q[4] = {2 * rotation[0], 2 * rotation[1], 2 * rotation[2], 2 * rotation[3]};
        double m[4][4] = {{0, 0, 0, 42}};
        M::quaternionToMatrix(q, m);
        EXPECT_EQ(m[0][3], 42);
        EXPECT_THAT(rotated(rotation, {1, 0, 0}), isNear({float(m[0][0]), float(m[1][0]), float(m[2][0])}));

        float small[3][3];
        for (int i = 0; i < 9; ++i)
            small[i / 3][i % 3] = static_cast<float>(m[i / 3][i % 3]);
        Vector back;
        EXPECT_THAT(M::matrixToQuaternion(small, back), isNear(rotation));
        EXPECT_NEAR(M::matrixToQuaternion(m, q)[3], rotation[3], 1e-6);
        EXPECT_NEAR(M::determinant(small), 1, 1e-6);
    }
}

TEST(MathUtils, MatrixToEulerUndoesAProductOfRotations)
{
    const auto matrixAbout = [](int axis, double angle, double m[4][4]) {
        double q[4] = {0, 0, 0, std::cos(angle / 2)};
        q[axis] = std::sin(angle / 2);
        return M::quaternionToMatrix(q, m);
    };
    // The factors start at zero because quaternionToMatrix() does not fill all of m: the 42 in the
    // test above stays.
    double x[4][4] = {}, y[4][4] = {}, z[4][4] = {}, zy[4][4], zyx[4][4], angles[3];
    M::matrixMultiply(matrixAbout(2, 0.3, z), matrixAbout(1, 0.2, y), zy);
    M::MatrixToEuler(angles, M::matrixMultiply(zy, matrixAbout(0, 0.1, x), zyx));
    EXPECT_THAT(angles, testing::Pointwise(testing::DoubleNear(1e-12), {0.3, 0.2, 0.1}));
}

TEST(MathUtils, SlerpTakesTheShorterArcAtEvenSpeed)
{
    // The negated quaternion is the same rotation but lies on the far side of the sphere. Without
    // a change of sign, slerp would go the long way round; a quarter of the angle 2 must give 0.5.
    Vector far = about(0, 0.6f, 0.8f, 2);
    for (float& component : far)
        component = -component;
    Vector q;
    EXPECT_THAT(M::slerp({0, 0, 0, 1}, far, 0.25f, q), isNear(about(0, 0.6f, 0.8f, 0.5f)));
    EXPECT_THAT(M::slerp({0, 0, 0, 1}, {0, 0, 0, -1}, 0.5f, q), isNear({0, 0, 0, 1}));
}

TEST(MathUtils, AnglesAndAxes)
{
    EXPECT_NEAR(M::angle(Vector{1, 0}, Vector{0.6f, 0.8f}, 2), std::acos(0.6), 1e-6);
    EXPECT_NEAR(M::angle(Vector{1, 0}, Vector{-0.6f, 0.8f}, 2), std::acos(-0.6), 1e-6);

    Vector axisAngle(4);
    M::quaternionToAxisAngle(about(0.6f, 0, 0.8f, 2).data(), axisAngle.data());
    EXPECT_THAT(axisAngle, isNear({0.6f, 0, 0.8f, 2}));
    M::quaternionToAxisAngle(Vector{0, 0, 0, 1}.data(), axisAngle.data());
    // No rotation has no axis of its own, so z is given with an angle of 0.
    EXPECT_THAT(axisAngle, isNear({0, 0, 1, 0}));
}

TEST(MathUtils, ArgumentsJustOutsideTheirDomainGiveNoNaN)
{
    Vector axisAngle(4);
    // The w just above 1 lies outside the domain of acos.
    M::quaternionToAxisAngle(Vector{1e-4f, 0, 0, 1.0000001f}.data(), axisAngle.data());
    EXPECT_THAT(axisAngle, isNear({1, 0, 0, 0}));

    // Pitched by a quarter turn, with an entry just below -1 that asin would turn into NaN.
    const double pitchedUp[4][4] = {{0, 0, 1, 0}, {0, 1, 0, 0}, {-1.0000000001, 0, 0, 0}, {0, 0, 0, 1}};
    double angles[3];
    M::MatrixToEuler(angles, pitchedUp);
    EXPECT_THAT(angles, testing::Pointwise(testing::DoubleNear(1e-9), {0.0, M::Pi / 2, 0.0}));

    EXPECT_FALSE(std::isnan(M::angle(Vector{3, 0}, Vector{0, 3}, 2)));
}

} // namespace
} // namespace qv::test
