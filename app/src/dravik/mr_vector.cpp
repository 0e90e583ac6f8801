/*
 * Does vector and matrix arithmetic on bare float pointers, with small helpers that return their
 * results by value. A result of three components is computed in full and only then copied out
 * through set, which is what lets an output share memory with an input. Larger operations are
 * built from smaller ones, such as the inverse from the determinant and the adjugate. No state is
 * kept between calls.
 */
#include "dravik/mr_vector.h"

#include "CrossProduct.h"
#include "tool/FatalExit.h"
#include "tool/Format.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qv {
namespace {

using Vector = std::array<float, 3>;

constexpr Vector unitX{1, 0, 0};
constexpr Vector unitZ{0, 0, 1};

void set(float* out, const Vector& value)
{
    std::ranges::copy(value, out);
}

float dot(const float* a, const float* b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

float length(const float* a)
{
    // Squares can leave the range of float: 1e20 squared is 1e40, above the limit of about 3.4e38.
    // In double the sum stays finite.
    const double x = a[0], y = a[1], z = a[2];
    return static_cast<float>(std::sqrt(x * x + y * y + z * z));
}

Vector divided(const float* a, float divisor)
{
    return {a[0] / divisor, a[1] / divisor, a[2] / divisor};
}

Vector normalized(const float* a)
{
    return divided(a, length(a));
}

} // namespace

void mr_vector_fill_vector_char(char* destination, const char* source, int count)
{
    std::copy_n(source, count, destination);
}

void mr_vector_fill_vector(float* destination, const float* source, int count)
{
    std::copy_n(source, count, destination);
}

void mr_vector_cross_product(float* out, const float* a, const float* b)
{
    set(out, cross(a, b));
}

void mr_vector_in_product(float* out, const float* a, const float* b)
{
    *out = dot(a, b);
}

void mr_vector_add_vectors(float* out, const float* a, const float* b)
{
    set(out, {a[0] + b[0], a[1] + b[1], a[2] + b[2]});
}

void mr_vector_subtract_vectors(float* out, const float* a, const float* b)
{
    set(out, {a[0] - b[0], a[1] - b[1], a[2] - b[2]});
}

void mr_vector_multiply_vectors(float* out, const float* a, float k)
{
    set(out, {k * a[0], k * a[1], k * a[2]});
}

void mr_vector_length_vector(const float* a, float* out)
{
    *out = length(a);
}

void mr_vector_add_vector(float* a, const float* b)
{
    mr_vector_add_vectors(a, a, b);
}

void mr_vector_subtract_vector(float* a, const float* b)
{
    mr_vector_subtract_vectors(a, a, b);
}

void mr_vector_multiply_vector(float* a, float k)
{
    mr_vector_multiply_vectors(a, a, k);
}

void mr_vector_initialize_vector(float* a)
{
    set(a, {0, 0, 0});
}

void mr_vector_positive_vector(float* a)
{
    set(a, {std::abs(a[0]), std::abs(a[1]), std::abs(a[2])});
}

void mr_vector_normalize_vector(float* a)
{
    set(a, normalized(a));
}

void mr_vector_transversal_normal(const float* v, float* out)
{
    constexpr double negligibleLength = 1e-5;
    // The length of z x v is the distance of v from the z axis, so a very short v also counts as
    // lying along it. For v = (1, 0, 1), across is (0, 1, 0) and the result (-1, 0, 1).
    const Vector across = cross(unitZ.data(), v);
    set(out, length(across.data()) < negligibleLength ? unitX : cross(v, across.data()));
}

void mr_vector_initialize_matrix(short* const* rows, int lastRow, int lastColumn)
{
    for (int row = 0; row <= lastRow; ++row)
        std::fill_n(rows[row], lastColumn + 1, 0);
}

void mr_vector_determinant_matrix(const float* r0, const float* r1, const float* r2, float* out)
{
    *out = dot(r0, cross(r1, r2).data());
}

void mr_vector_adjoint_matrix(float* r0, float* r1, float* r2)
{
    // All three products are needed before the first row is overwritten. They are the columns of
    // the result, hence the transposed writes.
    const Vector c0 = cross(r1, r2), c1 = cross(r2, r0), c2 = cross(r0, r1);
    set(r0, {c0[0], c1[0], c2[0]});
    set(r1, {c0[1], c1[1], c2[1]});
    set(r2, {c0[2], c1[2], c2[2]});
}

void mr_vector_inverse_matrix(float* r0, float* r1, float* r2)
{
    float determinant = 0;
    // Must precede the adjugate, which overwrites the rows. For diag(2, 4, 5) the determinant is
    // 40 and the adjugate diag(20, 10, 8), which gives diag(0.5, 0.25, 0.2).
    mr_vector_determinant_matrix(r0, r1, r2, &determinant);
    if (determinant == 0) {
        print("You have entered a Singular Matrix.\nSingular matrices do not have inverses.  \n");
        fatalExit(1);
    }
    mr_vector_adjoint_matrix(r0, r1, r2);
    for (float* row : {r0, r1, r2})
        set(row, divided(row, determinant));
}

void mr_vector_transformation(float* v, const float* r0, const float* r1, const float* r2)
{
    set(v, {dot(v, r0), dot(v, r1), dot(v, r2)});
}

void mr_vector_transformation_alpha_betha(float* r0, float* r1, float* r2, float alpha, float beta)
{
    const float cosAlpha = std::cos(alpha), sinAlpha = std::sin(alpha);
    const float cosBeta = std::cos(beta), sinBeta = std::sin(beta);
    set(r0, {cosBeta * cosAlpha, -sinAlpha, -sinBeta * cosAlpha});
    set(r1, {cosBeta * sinAlpha, cosAlpha, -sinBeta * sinAlpha});
    set(r2, {sinBeta, 0, cosBeta});
}

void mr_vector_rotation(const float* p, const float* q, float* v)
{
    // For p = (1, 0, 0) and q = (0, 1, 0), d becomes (0, 1, 0), so alpha is 90 degrees and beta 0,
    // and v = (1, 0, 0) turns into (0, 1, 0). Equal directions leave v as it is.
    Vector d = normalized(q);
    mr_vector_subtract_vector(d.data(), normalized(p).data());
    mr_vector_add_vector(d.data(), unitX.data());
    // Along the z axis the azimuth is arbitrary. Without the test, atan2 would give pi or -pi for
    // a d[0] of negative zero.
    const float alpha = d[0] == 0 && d[1] == 0 ? 0 : std::atan2(d[1], d[0]);
    const float beta = std::atan2(d[2], std::hypot(d[0], d[1]));

    float rows[3][3];
    mr_vector_transformation_alpha_betha(rows[0], rows[1], rows[2], alpha, beta);
    mr_vector_transformation(v, rows[0], rows[1], rows[2]);
}

void quaternion2xyz(const float* q, float* xAxis, float* yAxis)
{
    constexpr double negligibleSquare = 1e-4;
    // Rounding can leave the w of a unit quaternion just outside the domain of acos.
    const float angle = 2 * std::acos(std::clamp(q[3], -1.0f, 1.0f));
    const float cs = std::cos(angle), sn = std::sin(angle), t = 1 - cs;
    const float h = std::sin(angle / 2);
    // The vector part divided by the sine of half the angle is the unit axis; near zero the
    // division would magnify rounding errors. A quarter turn about z, (0, 0, 0.7071, 0.7071),
    // gives xAxis (0, 1, 0) and yAxis (-1, 0, 0).
    const auto [x, y, z] = h * h < negligibleSquare ? Vector{} : divided(q, h);
    set(xAxis, {x * x * t + cs, z * sn + x * y * t, x * z * t - y * sn});
    set(yAxis, {x * y * t - z * sn, y * y * t + cs, x * sn + y * z * t});
}

} // namespace qv
