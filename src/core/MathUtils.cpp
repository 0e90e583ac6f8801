#include "core/MathUtils.h"

#include <cassert>
#include <cmath>

namespace qv {
namespace {

using Vector = MathUtils::Vector;

/// Below this, a length counts as zero.
constexpr double negligible = 1e-10;

/// The working form, in double precision whatever the caller's arrays hold.
struct Quaternion {
    double x, y, z, w;

    template <class T>
    static Quaternion load(const T* q)
    {
        return {q[0], q[1], q[2], q[3]};
    }

    template <class T>
    T* store(T* q) const
    {
        q[0] = static_cast<T>(x);
        q[1] = static_cast<T>(y);
        q[2] = static_cast<T>(z);
        q[3] = static_cast<T>(w);
        return q;
    }

    Vector& store(Vector& q) const
    {
        q.resize(4);
        store(q.data());
        return q;
    }

    Quaternion normalized() const
    {
        const double length = std::sqrt(x * x + y * y + z * z + w * w);
        return {x / length, y / length, z / length, w / length};
    }

    Quaternion inverse() const { return Quaternion{-x, -y, -z, w}.normalized(); }

    Quaternion operator*(const Quaternion& q) const
    {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }
};

/// Rounding can push a sine or cosine just outside the domain of its inverse.
double clampToUnit(double value)
{
    return std::clamp(value, -1.0, 1.0);
}

double rootOrZero(double value)
{
    return std::sqrt(std::max(value, 0.0));
}

template <class T>
Quaternion fromAxisAngle(const T* a)
{
    const double s = std::sin(a[3] / 2.0);
    return {a[0] * s, a[1] * s, a[2] * s, std::cos(a[3] / 2.0)};
}

Quaternion aboutAxis(int axis, double angle)
{
    double axisAngle[4] = {0, 0, 0, angle};
    axisAngle[axis] = 1;
    const Quaternion q = fromAxisAngle(axisAngle);
    // Adding zero turns the -0 that a negative sine leaves on the other axes into 0.
    return {q.x + 0.0, q.y + 0.0, q.z + 0.0, q.w};
}

Quaternion fromEuler(double rx, double ry, double rz)
{
    const double cx = std::cos(rx / 2), sx = std::sin(rx / 2);
    const double cy = std::cos(ry / 2), sy = std::sin(ry / 2);
    const double cz = std::cos(rz / 2), sz = std::sin(rz / 2);
    return {sx * cy * cz - cx * sy * sz, cx * sy * cz + sx * cy * sz, cx * cy * sz - sx * sy * cz,
            cx * cy * cz + sx * sy * sz};
}

template <class T, std::size_t N>
Quaternion fromMatrix(const T (*matrix)[N])
{
    const auto m = [matrix](int row, int column) -> double { return matrix[row][column]; };

    const double trace = m(0, 0) + m(1, 1) + m(2, 2);
    if (trace > 0) {
        const double r = std::sqrt(trace + 1);
        const double f = 0.5 / r;
        return {(m(2, 1) - m(1, 2)) * f, (m(0, 2) - m(2, 0)) * f, (m(1, 0) - m(0, 1)) * f, r / 2};
    }

    int i = m(1, 1) > m(0, 0) ? 1 : 0;
    if (m(2, 2) > m(i, i))
        i = 2;
    const int j = (i + 1) % 3;
    const int k = (j + 1) % 3;
    const double r = rootOrZero(m(i, i) - (m(j, j) + m(k, k)) + 1);
    const double f = r != 0 ? 0.5 / r : 0;

    double q[4] = {0, 0, 0, (m(k, j) - m(j, k)) * f};
    q[i] = r / 2;
    q[j] = (m(j, i) + m(i, j)) * f;
    q[k] = (m(k, i) + m(i, k)) * f;
    return Quaternion::load(q);
}

Quaternion interpolate(const float* q1, const float* q2, double t)
{
    constexpr double nearlyParallel = 0.00001;

    const double product = MathUtils::dot(q1, q2, 4);
    const double cosine = std::abs(product);
    double s1 = 1 - t;
    double s2 = t;
    if (1 - cosine > nearlyParallel) {
        const double omega = std::acos(cosine);
        s1 = std::sin((1 - t) * omega) / std::sin(omega);
        s2 = std::sin(t * omega) / std::sin(omega);
    }
    if (product < 0)
        s2 = -s2;

    double sum[4];
    for (int i = 0; i < 4; ++i)
        sum[i] = s1 * q1[i] + s2 * q2[i];
    return Quaternion::load(sum).normalized();
}

template <std::size_t N>
auto multiply(const double (*a)[N], const double (*b)[N], double (*m)[N])
{
    for (std::size_t i = 0; i < N; ++i)
        for (std::size_t j = 0; j < N; ++j) {
            m[i][j] = 0;
            for (std::size_t k = 0; k < N; ++k)
                m[i][j] += a[i][k] * b[k][j];
        }
    return m;
}

} // namespace

float* MathUtils::axisAngleToQuaternion(const float* axisAngle, float* q)
{
    return fromAxisAngle(axisAngle).store(q);
}

double* MathUtils::axisAngleToQuaternion(const double* axisAngle, double* q)
{
    return fromAxisAngle(axisAngle).store(q);
}

Vector& MathUtils::axisAngleToQuaternion(const Vector& axisAngle, Vector& q)
{
    return fromAxisAngle(axisAngle.data()).store(q);
}

float* MathUtils::quaternionToAxisAngle(const float* q, float* axisAngle)
{
    const double length = std::sqrt(dot(q, q, 3));
    if (!(length > negligible))
        return Quaternion{0, 0, 1, 0}.store(axisAngle);
    const double r = 1 / length;
    return Quaternion{q[0] * r, q[1] * r, q[2] * r, 2 * std::acos(clampToUnit(q[3]))}.store(axisAngle);
}

float* MathUtils::eulerToQuaternion(float rx, float ry, float rz, float* q)
{
    return fromEuler(rx, ry, rz).store(q);
}

Vector& MathUtils::eulerToQuaternion(float rx, float ry, float rz, Vector& q)
{
    return fromEuler(rx, ry, rz).store(q);
}

float* MathUtils::eulerToQuaternion(double a1, double a2, double a3, EULER order, float* q)
{
    const int axis1 = order >> 4;
    const int axis2 = (order >> 2) & 3;
    const int axis3 = order & 3;
    assert(0 <= axis1 && axis1 <= 2);
    assert(0 <= axis2 && axis2 <= 2);
    assert(0 <= axis3 && axis3 <= 2);

    float q1[4], q2[4], q3[4], q12[4];
    multiplyQuaternion(aboutAxis(axis1, a1).store(q1), aboutAxis(axis2, a2).store(q2), q12);
    return multiplyQuaternion(q12, aboutAxis(axis3, a3).store(q3), q);
}

float* MathUtils::invertQuaternion(const float* q, float* result)
{
    return Quaternion::load(q).inverse().store(result);
}

Vector& MathUtils::invertQuaternion(const Vector& q, Vector& result)
{
    return Quaternion::load(q.data()).inverse().store(result);
}

float* MathUtils::multiplyQuaternion(const float* p, const float* q, float* result)
{
    return (Quaternion::load(p) * Quaternion::load(q)).store(result);
}

double* MathUtils::multiplyQuaternion(const double* p, const double* q, double* result)
{
    return (Quaternion::load(p) * Quaternion::load(q)).store(result);
}

Vector& MathUtils::multiplyQuaternion(const Vector& p, const Vector& q, Vector& result)
{
    return (Quaternion::load(p.data()) * Quaternion::load(q.data())).store(result);
}

float* MathUtils::normalizeQuaternion(float* q)
{
    return Quaternion::load(q).normalized().store(q);
}

double* MathUtils::normalizeQuaternion(double* q)
{
    return Quaternion::load(q).normalized().store(q);
}

Vector& MathUtils::normalizeQuaternion(Vector& q)
{
    return Quaternion::load(q.data()).normalized().store(q);
}

float* MathUtils::rotateVector(const float* q, const float* v, float* result)
{
    const Quaternion rotation = Quaternion::load(q);
    const Quaternion rotated = rotation * (Quaternion{v[0], v[1], v[2], 0} * rotation.inverse());
    result[0] = static_cast<float>(rotated.x);
    result[1] = static_cast<float>(rotated.y);
    result[2] = static_cast<float>(rotated.z);
    return result;
}

Vector& MathUtils::rotateVector(const Vector& q, const Vector& v, Vector& result)
{
    float rotated[3];
    rotateVector(q.data(), v.data(), rotated);
    result.assign(rotated, rotated + 3);
    return result;
}

float* MathUtils::slerp(const float* q1, const float* q2, float t, float* result)
{
    return interpolate(q1, q2, t).store(result);
}

Vector& MathUtils::slerp(const Vector& q1, const Vector& q2, float t, Vector& result)
{
    return interpolate(q1.data(), q2.data(), t).store(result);
}

float* MathUtils::matrixToQuaternion(const float m[3][3], float* q)
{
    return fromMatrix(m).store(q);
}

Vector& MathUtils::matrixToQuaternion(const float m[3][3], Vector& q)
{
    return fromMatrix(m).store(q);
}

double* MathUtils::matrixToQuaternion(const double m[4][4], double* q)
{
    return fromMatrix(m).store(q);
}

auto MathUtils::quaternionToMatrix(double* q, double m[4][4]) -> double (*)[4]
{
    const auto [x, y, z, w] = Quaternion::load(normalizeQuaternion(q));
    const double s = 2 / (x * x + y * y + z * z + w * w);
    m[0][0] = 1 - s * (y * y + z * z);
    m[0][1] = s * (x * y - z * w);
    m[0][2] = s * (x * z + y * w);
    m[1][0] = s * (x * y + z * w);
    m[1][1] = 1 - s * (x * x + z * z);
    m[1][2] = s * (y * z - x * w);
    m[2][0] = s * (x * z - y * w);
    m[2][1] = s * (y * z + x * w);
    m[2][2] = 1 - s * (x * x + y * y);
    m[3][3] = 1;
    return m;
}

double* MathUtils::MatrixToEuler(double* angles, const double m[4][4])
{
    const double sinPitch = -m[2][0];
    const double cosPitch = rootOrZero(1 - sinPitch * sinPitch);
    if (cosPitch > negligible) {
        angles[0] = std::atan2(m[1][0] / cosPitch, m[0][0] / cosPitch);
        angles[2] = std::atan2(m[2][1] / cosPitch, m[2][2] / cosPitch);
    } else {
        angles[0] = 0;
        angles[2] = std::atan2(-m[1][2], m[1][1]);
    }
    angles[1] = std::atan2(sinPitch, cosPitch);
    return angles;
}

auto MathUtils::matrixMultiply(const double a[4][4], const double b[4][4], double m[4][4]) -> double (*)[4]
{
    return multiply(a, b, m);
}

auto MathUtils::matrixMultiply(const double a[3][3], const double b[3][3], double m[3][3]) -> double (*)[3]
{
    return multiply(a, b, m);
}

float MathUtils::determinant(const float m[3][3])
{
    const auto term = [m](int a, int b, int c) { return static_cast<double>(m[0][a]) * m[1][b] * m[2][c]; };
    return static_cast<float>(term(0, 1, 2) + term(1, 2, 0) + term(2, 0, 1) - term(0, 2, 1) - term(1, 0, 2) -
                              term(2, 1, 0));
}

double MathUtils::dot(const float* a, const float* b, int n)
{
    double sum = 0;
    for (int i = 0; i < n; ++i)
        sum += static_cast<double>(a[i]) * b[i];
    return sum;
}

double MathUtils::dot(const Vector& a, const Vector& b, int n)
{
    return dot(a.data(), b.data(), n);
}

double MathUtils::angle(const float* a, const float* b, int n)
{
    // Taken from the chord, which stays accurate near 0 and Pi where the arc cosine of the dot product does not.
    const bool obtuse = dot(a, b, n) < 0;
    double squaredChord = 0;
    for (int i = 0; i < n; ++i) {
        const double difference = static_cast<double>(b[i]) + (obtuse ? a[i] : -a[i]);
        squaredChord += difference * difference;
    }
    const double acute = 2 * std::asin(clampToUnit(std::sqrt(squaredChord) / 2));
    return obtuse ? Pi - acute : acute;
}

double MathUtils::angle(const Vector& a, const Vector& b, int n)
{
    return angle(a.data(), b.data(), n);
}

} // namespace qv
