#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "model/Matrix4.h"
#include "model/Vector3.h"

class Motion;

// The axes a joint rotates about, in the order the rotations are applied to its
// children's frame (outermost first): Z, X, Y unless the file lists another order.
using RotationOrder = std::array<Axis, 3>;
constexpr RotationOrder kDefaultRotationOrder{AxisZ, AxisX, AxisY};

// One node of a skeleton: ROOT, JOINT or End Site.
class Joint {
public:
    Joint(std::string name, const Vector3& offset, const Vector3& rotation,
          const IndexTriple& positionChannels, const IndexTriple& rotationChannels,
          const RotationOrder& rotationOrder = kDefaultRotationOrder);
    ~Joint();
    Joint(const Joint&) = delete;
    Joint& operator=(const Joint&) = delete;

    // Appends `child` after the existing children and takes ownership of it.
    void AddChild(Joint* child);
    int childCount() const { return static_cast<int>(children.size()); }

    // Position relative to the parent at time t: a channel's value on each axis
    // that has one, the offset on the others. `cycle` as in
    // DegreeOfFreedom::GetValue.
    void GetPosition(Vector3& out, const Motion& motion, double t, bool cycle) const;
    // Rotation in degrees about X, Y and Z at time t.
    void GetRotation(Vector3& out, const Motion& motion, double t, bool cycle) const;

    // The frame of this joint's children relative to the parent's frame: translate
    // to `position`, then rotate about the axes of `rotationOrder`, each angle in
    // single precision as the drawing hands them to OpenGL.
    Matrix4 ChildFrame(const Vector3& position, const Vector3& rotation) const;

    std::string name;
    Joint* parent = nullptr;  // not owned
    std::vector<std::unique_ptr<Joint>> children;
    Vector3 offset;
    Vector3 rotation;
    IndexTriple positionChannels;
    IndexTriple rotationChannels;
    RotationOrder rotationOrder;
};
