#pragma once

#include <ostream>

// A point, offset, rotation in degrees or direction: three doubles.
struct Vector3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    Vector3() = default;
    Vector3(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
};

// Column indices of a joint's X, Y and Z channels; -1 where it has none.
struct IndexTriple {
    int x = -1;
    int y = -1;
    int z = -1;

    IndexTriple() = default;
    IndexTriple(int x_, int y_, int z_) : x(x_), y(y_), z(z_) {}
};

// Lengths below this count as zero throughout the program.
constexpr double kLengthEpsilon = 1e-8;

Vector3 operator+(const Vector3& a, const Vector3& b);
Vector3 operator-(const Vector3& a, const Vector3& b);
Vector3 operator-(const Vector3& a);
Vector3 operator*(double s, const Vector3& a);
// Equal when the squared distance is below 1e-8 (points less than 1e-4 apart).
bool operator==(const Vector3& a, const Vector3& b);
double Dot(const Vector3& a, const Vector3& b);
double Length(const Vector3& v);
void Normalize(Vector3& v);
double Angle(const Vector3& a, const Vector3& b);
// Length and the two angles (radians) that turn +Z onto v: first about X by
// pitch, then about Y by yaw.
void ToDirection(const Vector3& v, double& length, double& pitch, double& yaw);
std::ostream& operator<<(std::ostream& os, const Vector3& v);

bool operator==(const IndexTriple& a, const IndexTriple& b);
std::ostream& operator<<(std::ostream& os, const IndexTriple& t);
