/*
 * Computes the two-dimensional Fourier transform of a complex matrix by transforming every row and
 * then every column of the result. Real and imaginary parts lie in separate matrices, which are
 * changed in place. Vectors serve as buffers, because the one-dimensional FFT works on column
 * vectors.
 */
#include "rds/FFT2.h"

#include <newmat/newmatap.h>

#include <algorithm>
#include <vector>

namespace qv {
namespace {

using NEWMAT::ColumnVector;
using NEWMAT::Matrix;

/// Neighbouring columns share their cache lines, so they are fetched together.
constexpr int columnsAtOnce = 16;

void transformRows(Matrix& real, Matrix& imaginary)
{
    const int length = real.Ncols();
    ColumnVector x(length), y(length);
    for (int row = 0; row < real.Nrows(); ++row) {
        // A matrix stores its rows one after another without gaps, so a pointer to the first
        // element reaches the whole row.
        double* const realRow = &real.element(row, 0);
        double* const imaginaryRow = &imaginary.element(row, 0);
        std::copy_n(realRow, length, x.Store());
        std::copy_n(imaginaryRow, length, y.Store());
        NEWMAT::FFT(x, y, x, y);
        std::copy_n(x.Store(), length, realRow);
        std::copy_n(y.Store(), length, imaginaryRow);
    }
}

/// Calls `copy(in the matrix, in the vector)` for each element of the columns from `first` on, a column a vector.
void forEachElement(Matrix& matrix, int first, std::vector<ColumnVector>& vectors, auto copy)
{
    double* elements = &matrix.element(0, first);
    for (int row = 0; row < matrix.Nrows(); ++row)
        for (std::size_t i = 0; i < vectors.size(); ++i)
            copy(elements[row * matrix.Ncols() + i], vectors[i].Store()[row]);
}

void transformColumns(Matrix& real, Matrix& imaginary)
{
    const auto fetch = [](double inMatrix, double& inVector) { inVector = inMatrix; };
    const auto putBack = [](double& inMatrix, double inVector) { inMatrix = inVector; };

    std::vector<ColumnVector> x(columnsAtOnce, ColumnVector(real.Nrows()));
    std::vector<ColumnVector> y = x;
    for (int first = 0; first < real.Ncols(); first += columnsAtOnce) {
        // The last batch may be smaller: 40 columns go as 16, 16 and 8.
        const int count = std::min(columnsAtOnce, real.Ncols() - first);
        x.resize(count);
        y.resize(count);
        forEachElement(real, first, x, fetch);
        forEachElement(imaginary, first, y, fetch);
        for (int i = 0; i < count; ++i)
            NEWMAT::FFT(x[i], y[i], x[i], y[i]);
        forEachElement(real, first, x, putBack);
        forEachElement(imaginary, first, y, putBack);
    }
}

} // namespace

void FFT2(const Matrix& u, const Matrix& v, Matrix& x, Matrix& y)
{
    // An output may be the same matrix as its own input and then needs no copy. x must not be v,
    // though, because this assignment would overwrite v before it is read.
    if (&x != &u)
        x = u;
    if (&y != &v)
        y = v;
    transformRows(x, y);
    transformColumns(x, y);
}

} // namespace qv
