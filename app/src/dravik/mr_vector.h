#pragma once

// Arithmetic on vectors of three floats. A matrix is passed as its three rows. An output may be one of the inputs.

namespace qv {

void mr_vector_fill_vector_char(char* destination, const char* source, int count);
void mr_vector_fill_vector(float* destination, const float* source, int count);

void mr_vector_cross_product(float* out, const float* a, const float* b);
/// The dot product, one float.
void mr_vector_in_product(float* out, const float* a, const float* b);
void mr_vector_add_vectors(float* out, const float* a, const float* b);
void mr_vector_subtract_vectors(float* out, const float* a, const float* b);
void mr_vector_multiply_vectors(float* out, const float* a, float k);
/// One float, computed in double precision.
void mr_vector_length_vector(const float* a, float* out);

// These change a.
void mr_vector_add_vector(float* a, const float* b);
void mr_vector_subtract_vector(float* a, const float* b);
void mr_vector_multiply_vector(float* a, float k);
/// Sets it to zero.
void mr_vector_initialize_vector(float* a);
/// The absolute value of each component.
void mr_vector_positive_vector(float* a);
/// A zero vector gives NaN.
void mr_vector_normalize_vector(float* a);

/// v x (z x v), which is the part of the z axis across v, not normalised; the x axis if v lies along z.
void mr_vector_transversal_normal(const float* v, float* out);

/// Sets 16-bit elements to zero, up to and including the last row and the last column.
void mr_vector_initialize_matrix(short* const* rows, int lastRow, int lastColumn);
void mr_vector_determinant_matrix(const float* r0, const float* r1, const float* r2, float* out);
/// Replaces the matrix by its adjugate.
void mr_vector_adjoint_matrix(float* r0, float* r1, float* r2);
/// In place. A singular matrix ends the process with status 1.
void mr_vector_inverse_matrix(float* r0, float* r1, float* r2);
/// Replaces v by the matrix times v.
void mr_vector_transformation(float* v, const float* r0, const float* r1, const float* r2);

/// The rotation that takes the x axis to the direction of azimuth alpha and elevation beta, in radians.
void mr_vector_transformation_alpha_betha(float* r0, float* r1, float* r2, float alpha, float beta);
/// Applies to v that rotation for the direction q / |q| - p / |p| + (1, 0, 0).
void mr_vector_rotation(const float* p, const float* q, float* v);

/// The first two columns of the rotation matrix of a unit quaternion x, y, z, w. A rotation of less than about a
/// degree is taken to have no axis.
void quaternion2xyz(const float* q, float* xAxis, float* yAxis);

} // namespace qv
