/*
 * Builds translation and axis rotation matrices in column-major order and composes them; a * b
 * applies b first, and a point is transformed with an implied w of 1.
 */
#include "model/Matrix4.h"

#include <cmath>

Matrix4::Matrix4() : m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1} {}

Matrix4::Matrix4(double a0, double a1, double a2, double a3, double a4, double a5, double a6,
                 double a7, double a8, double a9, double a10, double a11, double a12, double a13,
                 double a14, double a15)
    : m{a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15} {}

Matrix4 Matrix4::Translation(double x, double y, double z) {
    Matrix4 t;
    // Column 3 holds the translation.
    t.m[12] = x;
    t.m[13] = y;
    t.m[14] = z;
    return t;
}

Matrix4 Matrix4::Rotation(Axis axis, double degrees) {
    const double radians = degrees * M_PI / 180.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    Matrix4 r;
    // The two axes that turn, in right-handed order: rotating `a` towards `b`.
    const int a = (axis + 1) % 3;
    const int b = (axis + 2) % 3;
    // For AxisZ, a = 0 and b = 1, so the upper-left block reads c, -s over s, c by rows, turning X
    // towards Y.
    r.m[4 * a + a] = c;
    r.m[4 * a + b] = s;
    r.m[4 * b + a] = -s;
    r.m[4 * b + b] = c;
    return r;
}

Vector3 operator*(const Vector3& v, const Matrix4& M) {
    const double* m = M.m;
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12],
            m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13],
            m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14]};
}

Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
    Matrix4 p;
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            double sum = 0.0;
            // Row r of a meets column c of b, each read with stride 4 or 1.
            for (int k = 0; k < 4; ++k) sum += a.m[4 * k + r] * b.m[4 * c + k];
            p.m[4 * c + r] = sum;
        }
    }
    return p;
}

std::ostream& operator<<(std::ostream& os, const Matrix4& M) {
    // Prints row by row after a leading newline, stepping 4 to cross columns.
    os << std::endl;
    for (int r = 0; r < 4; ++r) {
        os << M.m[r] << "\t" << M.m[r + 4] << "\t" << M.m[r + 8] << "\t" << M.m[r + 12]
           << std::endl;
    }
    return os;
}
