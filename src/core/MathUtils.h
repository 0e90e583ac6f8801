#pragma once

#include <algorithm>
#include <numbers>
#include <vector>

namespace qv {

/// Rotation and vector arithmetic. Quaternions are stored x, y, z, w; angles are radians; matrices are indexed
/// [row][column] and act on column vectors. Every operation answers its output argument. Except in
/// matrixMultiply the output may be one of the inputs. In the vector forms each input must be long enough.
class MathUtils {
public:
    using Vector = std::vector<float>;

    static constexpr double Pi = std::numbers::pi;
    static constexpr double E = std::numbers::e;
    static constexpr double GradToRad = Pi / 180.0;
    static constexpr double matrix4x4_identity[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    static constexpr double matrix4x4_flipY[4][4] = {{1, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    /// An order of axes, as 16 * first + 4 * second + third with x = 0, y = 1, z = 2.
    enum EULER : int { XYZ = 6, XZY = 9, YXZ = 18, YZX = 24, ZXY = 33, ZYX = 36 };

    /// From axis x, y, z and angle. The axis is taken as it is, not normalised.
    static float* axisAngleToQuaternion(const float* axisAngle, float* q);
    static double* axisAngleToQuaternion(const double* axisAngle, double* q);
    static Vector& axisAngleToQuaternion(const Vector& axisAngle, Vector& q);

    static float* quaternionToAxisAngle(const float* q, float* axisAngle);

    /// The rotation about x, then y, then z.
    static float* eulerToQuaternion(float rx, float ry, float rz, float* q);
    static Vector& eulerToQuaternion(float rx, float ry, float rz, Vector& q);

    /// q1 * q2 * q3 for the three axes of the order, so the last angle acts on a vector first.
    static float* eulerToQuaternion(double a1, double a2, double a3, EULER order, float* q);

    /// The inverse rotation, of length 1.
    static float* invertQuaternion(const float* q, float* result);
    static Vector& invertQuaternion(const Vector& q, Vector& result);

    /// The Hamilton product p * q.
    static float* multiplyQuaternion(const float* p, const float* q, float* result);
    static double* multiplyQuaternion(const double* p, const double* q, double* result);
    static Vector& multiplyQuaternion(const Vector& p, const Vector& q, Vector& result);

    /// In place. A zero quaternion gives non-finite components.
    static float* normalizeQuaternion(float* q);
    static double* normalizeQuaternion(double* q);
    static Vector& normalizeQuaternion(Vector& q);

    static float* rotateVector(const float* q, const float* v, float* result);
    static Vector& rotateVector(const Vector& q, const Vector& v, Vector& result);

    /// Along the shorter arc from q1 (t = 0) to q2 (t = 1).
    static float* slerp(const float* q1, const float* q2, float t, float* result);
    static Vector& slerp(const Vector& q1, const Vector& q2, float t, Vector& result);

    static float* matrixToQuaternion(const float m[3][3], float* q);
    static Vector& matrixToQuaternion(const float m[3][3], Vector& q);
    static double* matrixToQuaternion(const double m[4][4], double* q);

    /// Normalises q in place, and writes only the upper left 3 x 3 block and m[3][3].
    static auto quaternionToMatrix(double* q, double m[4][4]) -> double (*)[4];

    /// The rotations about z, y and x, in that order, for m = Rz * Ry * Rx.
    static double* MatrixToEuler(double* angles, const double m[4][4]);

    /// The result must be an array of its own.
    static auto matrixMultiply(const double a[4][4], const double b[4][4], double m[4][4]) -> double (*)[4];
    static auto matrixMultiply(const double a[3][3], const double b[3][3], double m[3][3]) -> double (*)[3];

    static float determinant(const float m[3][3]);

    static double dot(const float* a, const float* b, int n);
    static double dot(const Vector& a, const Vector& b, int n);

    /// The angle between two unit vectors of n dimensions.
    static double angle(const float* a, const float* b, int n);
    static double angle(const Vector& a, const Vector& b, int n);
};

template <class T>
std::vector<T> copyA2V(const T* array, int count)
{
    return std::vector<T>(array, array + count);
}

template <class T>
T* copyV2A(const std::vector<T>& vector, T* array)
{
    std::copy(vector.begin(), vector.end(), array);
    return array;
}

} // namespace qv
