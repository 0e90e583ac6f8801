/*
 * Runs the vector and matrix functions on small numbers that can be checked by hand. They work
 * through plain float pointers and write to an argument, so many cases pass the same array as
 * input and output: a function that stores a result before it has read its whole input fails here.
 */
#include "dravik/mr_vector.h"
#include "support/Events.h"

#include <cmath>
#include <functional>

namespace qv::test {
namespace {

TEST(MrVector, OperationsOnVectors)
{
    static constexpr float b[] = {4, 5, -6};
    static constexpr float x[] = {2, 0, 0};
    // Its length is 5, so its direction is (0, 0.6, 0.8).
    static constexpr float diagonal[] = {0, 3, 4};
    // Each changes a = (2, -3, 6).
    const std::pair<std::function<void(float*)>, std::vector<float>> cases[] = {
        {[](float* a) { mr_vector_fill_vector(a, b, 2); }, {4, 5, 6}},
        {[](float* a) { mr_vector_cross_product(a, a, b); }, {-12, 36, 22}},
        {[](float* a) { mr_vector_in_product(a, a, b); }, {-43, -3, 6}},
        {[](float* a) { mr_vector_length_vector(a, a); }, {7, -3, 6}},
        {[](float* a) { mr_vector_add_vector(a, b); }, {6, 2, 0}},
        {[](float* a) { mr_vector_subtract_vector(a, b); }, {-2, -8, 12}},
        {[](float* a) { mr_vector_multiply_vector(a, -2); }, {-4, 6, -12}},
        {mr_vector_initialize_vector, {0, 0, 0}},
        {mr_vector_positive_vector, {2, 3, 6}},
        {mr_vector_normalize_vector, {2 / 7.0f, -3 / 7.0f, 6 / 7.0f}},
        {[](float* a) { mr_vector_transformation(a, b, x, diagonal); }, {-43, 4, 15}},
        {[](float* a) { mr_vector_transversal_normal(a, a); }, {-12, 18, 13}},
        {[](float* a) {
             // For (x, y, z) the normal is (-xz, -yz, x² + y²), which gives (-12, 18, 13) for a.
             // On the z axis that would be the zero vector, so the x axis is expected instead.
             mr_vector_transversal_normal(std::array<float, 3>{0, 0, 5}.data(), a);
         },
         {1, 0, 0}},
        {[](float* a) { mr_vector_rotation(b, b, a); }, {2, -3, 6}},
        // x goes to (0, 0.6, 0.8), y to (-1, 0, 0), z to (0, -0.8, 0.6).
        {[](float* a) { mr_vector_rotation(x, diagonal, a); }, {3, -3.6f, 5.2f}},
    };
    for (const auto& [operation, expected] : cases) {
        // A fresh a for each case, because the operations overwrite it.
        std::vector<float> a{2, -3, 6};
        operation(a.data());
        EXPECT_THAT(a, isNear(expected));
    }
}

TEST(MrVector, InverseOfAMatrix)
{
    float m[3][3] = {{2, 4, 6}, {0, 1, 4}, {5, 6, 0}};
    float determinant = 0;
    mr_vector_determinant_matrix(m[0], m[1], m[2], &determinant);
    // 2 * (0 - 24) - 4 * (0 - 20) + 6 * (0 - 5) = 2, exact in float.
    EXPECT_EQ(determinant, 2);
    mr_vector_inverse_matrix(m[0], m[1], m[2]);
    EXPECT_THAT(m[0], isNear({-12, 18, 5}));
    EXPECT_THAT(m[1], isNear({10, -15, -4}));
    EXPECT_THAT(m[2], isNear({-2.5f, 4, 1}));

    // The second row is twice the first, so the determinant is 0. The function then ends the
    // process, which is why the call runs in a death test.
    float singular[3][3] = {{1, 2, 3}, {2, 4, 6}, {0, 0, 1}};
    EXPECT_EXIT(mr_vector_inverse_matrix(singular[0], singular[1], singular[2]), testing::ExitedWithCode(1), "");
}

TEST(MrVector, ClearingAMatrixIncludesTheLastRowAndColumn)
{
    short m[3][2] = {{1, 2}, {3, 4}, {5, 6}};
    short* const rows[] = {m[0], m[1], m[2]};
    // The numbers are the highest row and column index, not counts: 1 and 0 clear m[0][0] and
    // m[1][0].
    mr_vector_initialize_matrix(rows, 1, 0);
    using testing::ElementsAre;
    EXPECT_THAT(m, ElementsAre(ElementsAre(0, 2), ElementsAre(0, 4), ElementsAre(5, 6)));
}

} // namespace
} // namespace qv::test
