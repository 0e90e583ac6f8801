#pragma once

#include "common/transform/Transformation.h"

namespace qv {

/// Applies an affine matrix to the position and leaves the orientation alone.
class MatrixTransformation : public Transformation {
public:
    /// Rows x, y, z; the fourth column is the translation.
    using Matrix = float[3][4];

    /// The identity.
    MatrixTransformation() = default;
    /// Row by row.
    explicit MatrixTransformation(const float values[12]) : MatrixTransformation(values, values + 4, values + 8) {}
    MatrixTransformation(const float xRow[4], const float yRow[4], const float zRow[4]);

    Matrix& getMatrix() { return matrix; }
    void setMatrix(const Matrix& values) { setRows(values[0], values[1], values[2]); }

protected:
    Event* transformEvent(Event* event) override;

private:
    void setRows(const float* xRow, const float* yRow, const float* zRow);

    Matrix matrix = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
};

} // namespace qv
