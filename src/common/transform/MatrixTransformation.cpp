/*
 * Multiplies positions by a 3 x 4 matrix, whose fourth column is added unscaled. A row of 2 0 0 5
 * turns x = 3 into 11.
 */
#include "common/transform/MatrixTransformation.h"

namespace qv {

MatrixTransformation::MatrixTransformation(const float xRow[4], const float yRow[4], const float zRow[4])
{
    setRows(xRow, yRow, zRow);
}

void MatrixTransformation::setRows(const float* xRow, const float* yRow, const float* zRow)
{
    for (int column = 0; column < 4; ++column) {
        matrix[0][column] = xRow[column];
        matrix[1][column] = yRow[column];
        matrix[2][column] = zRow[column];
    }
}

Event* MatrixTransformation::transformEvent(Event* event)
{
    if (!copyToOutput(*event, Event::Position))
        return nullptr;

    const std::vector<float>& p = output.getPosition();
    // A separate array, because p refers to the output's own position and each row needs all three
    // old coordinates.
    float position[3];
    for (int i = 0; i < 3; ++i)
        position[i] = matrix[i][0] * p[0] + matrix[i][1] * p[1] + matrix[i][2] * p[2] + matrix[i][3];
    output.setPosition(position);
    return &output;
}

} // namespace qv
