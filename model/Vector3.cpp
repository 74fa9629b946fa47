/*
 * Free arithmetic and geometry helpers for Vector3 and IndexTriple. Every length test goes through
 * the shared kLengthEpsilon, so near-zero vectors leave values unchanged or yield fixed answers
 * instead of dividing by almost nothing.
 */
#include "model/Vector3.h"

#include <cmath>

Vector3 operator+(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

Vector3 operator-(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

Vector3 operator-(const Vector3& a) { return {-a.x, -a.y, -a.z}; }

Vector3 operator*(double s, const Vector3& a) { return {s * a.x, s * a.y, s * a.z}; }

bool operator==(const Vector3& a, const Vector3& b) {
    const Vector3 d = a - b;
    return Dot(d, d) < kLengthEpsilon;
}

double Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

double Length(const Vector3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

void Normalize(Vector3& v) {
    const double length = Length(v);
    // A near-zero vector is left as it is, since dividing by its length would blow it up.
    if (length < kLengthEpsilon) return;
    v.x /= length;
    v.y /= length;
    v.z /= length;
}

double Angle(const Vector3& a, const Vector3& b) {
    const double la = Length(a);
    const double lb = Length(b);
    // With a zero-length side there is no direction to compare, so the angle counts as 0.
    if (la < kLengthEpsilon || lb < kLengthEpsilon) return 0.0;
    const double c = Dot(a, b) / (la * lb);
    // Rounding can push the cosine just past +-1, where acos is undefined.
    if (c >= 1.0) return 0.0;
    if (c <= -1.0) return M_PI;
    return std::acos(c);
}

void ToDirection(const Vector3& v, double& length, double& pitch, double& yaw) {
    length = Length(v);
    const double h = std::sqrt(v.x * v.x + v.z * v.z);
    // A vertical vector has no horizontal part to give a yaw, so yaw is fixed at 0 and pitch alone
    // aims it: (0, 2, 0) gives pitch -pi/2.
    if (h < kLengthEpsilon) {
        pitch = v.y > 0.0 ? -M_PI / 2.0 : M_PI / 2.0;
        yaw = 0.0;
        return;
    }
    pitch = std::atan(-v.y / h);
    // For (1, 0, 0), h is 1, pitch is atan(0) = 0 and yaw is asin(1) = pi/2.
    yaw = std::asin(v.x / h);
    // asin only reaches -pi/2..pi/2, so vectors pointing toward -Z are mirrored into the back
    // half: (0, 0, -1) gives yaw pi.
    if (v.z < 0.0) yaw = M_PI - yaw;
}

std::ostream& operator<<(std::ostream& os, const Vector3& v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

// Unlike Vector3, indices compare exactly.
bool operator==(const IndexTriple& a, const IndexTriple& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

std::ostream& operator<<(std::ostream& os, const IndexTriple& t) {
    return os << "(" << t.x << ", " << t.y << ", " << t.z << ")";
}
