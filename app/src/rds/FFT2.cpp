#include "rds/FFT2.h"

#include <newmat/newmatap.h>

namespace qv {
namespace {

/// The rows or the columns of a matrix, as they lie in its storage.
struct Lines {
    int count;
    int length;
    int lineStep;
    int valueStep;
};

void transformEach(const Lines& lines, double* real, double* imaginary)
{
    NEWMAT::ColumnVector u(lines.length), v(lines.length), x(lines.length), y(lines.length);
    for (int line = 0; line < lines.count; ++line) {
        const int first = line * lines.lineStep;
        for (int i = 0; i < lines.length; ++i) {
            u.Store()[i] = real[first + i * lines.valueStep];
            v.Store()[i] = imaginary[first + i * lines.valueStep];
        }
        NEWMAT::FFT(u, v, x, y);
        for (int i = 0; i < lines.length; ++i) {
            real[first + i * lines.valueStep] = x.Store()[i];
            imaginary[first + i * lines.valueStep] = y.Store()[i];
        }
    }
}

} // namespace

void FFT2(const NEWMAT::Matrix& u, const NEWMAT::Matrix& v, NEWMAT::Matrix& x, NEWMAT::Matrix& y)
{
    if (&x != &u)
        x = u;
    if (&y != &v)
        y = v;
    const int rows = x.Nrows();
    const int columns = x.Ncols();
    transformEach({.count = rows, .length = columns, .lineStep = columns, .valueStep = 1}, x.Store(), y.Store());
    transformEach({.count = columns, .length = rows, .lineStep = 1, .valueStep = columns}, x.Store(), y.Store());
}

} // namespace qv
