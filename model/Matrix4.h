#pragma once

#include <ostream>

#include "model/Vector3.h"

// A coordinate axis; also the index of its component in a point.
enum Axis : unsigned char { AxisX = 0, AxisY = 1, AxisZ = 2 };

// A 4 by 4 matrix in OpenGL's column-major order: row r, column c is m[4c + r].
struct Matrix4 {
    double m[16];

    Matrix4();  // identity
    Matrix4(double a0, double a1, double a2, double a3, double a4, double a5, double a6, double a7,
            double a8, double a9, double a10, double a11, double a12, double a13, double a14,
            double a15);

    static Matrix4 Translation(double x, double y, double z);
    // A rotation by `degrees` about `axis`, as glRotate builds it.
    static Matrix4 Rotation(Axis axis, double degrees);
};

// The point v transformed by M (w taken as 1; the bottom row is ignored).
Vector3 operator*(const Vector3& v, const Matrix4& M);
// Matrix product a * b: b is applied to a point first, as glMultMatrix composes.
Matrix4 operator*(const Matrix4& a, const Matrix4& b);
std::ostream& operator<<(std::ostream& os, const Matrix4& M);
