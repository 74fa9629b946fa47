#pragma once

#include <array>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "model/Matrix4.h"
#include "model/Vector3.h"

class Motion;
class FigureRenderer;

enum Axis : unsigned char { AxisX = 0, AxisY = 1, AxisZ = 2 };

// The axes a joint rotates about, in the order the rotations are applied to its
// children's frame (outermost first): Z, X, Y unless the file lists another order.
using RotationOrder = std::array<Axis, 3>;
constexpr RotationOrder kDefaultRotationOrder{AxisZ, AxisX, AxisY};

// One node of a skeleton: ROOT, JOINT or End Site.
class Joint {
public:
    Joint(const std::string& name, const Vector3& offset, const Vector3& rotation,
          const IndexTriple& positionChannels, const IndexTriple& rotationChannels,
          const RotationOrder& rotationOrder = kDefaultRotationOrder);
    ~Joint();
    Joint(const Joint&) = delete;
    Joint& operator=(const Joint&) = delete;

    // Appends `child` after the existing children and takes ownership of it.
    void AddChild(Joint* child);
    int childCount() const { return static_cast<int>(children.size()); }

    // Position relative to the parent at time t: a channel's value on each axis
    // that has one, the offset on the others.
    void GetPosition(Vector3& out, const Motion& motion, double t) const;
    // Rotation in degrees about X, Y and Z at time t.
    void GetRotation(Vector3& out, const Motion& motion, double t) const;

    // The frame of this joint's children relative to the parent's frame: translate
    // to `position`, then rotate about the axes of `rotationOrder`, each angle in
    // single precision as the drawing hands them to OpenGL.
    Matrix4 ChildFrame(const Vector3& position, const Vector3& rotation) const;

    // Draws the joint and its subtree; `frame` is the parent's frame in world
    // coordinates.
    void Draw(const Motion& motion, double t, const Matrix4& frame, FigureRenderer& renderer) const;
    // Writes the POV-Ray blob components of the joint and its subtree. Stops and
    // returns false at the first point that is not a finite number.
    bool ExportPov(std::ostream& os, const Motion& motion, double t, const Matrix4& frame) const;

    std::string name;
    Joint* parent = nullptr;  // not owned
    std::vector<std::unique_ptr<Joint>> children;
    Vector3 offset;
    Vector3 rotation;
    IndexTriple positionChannels;
    IndexTriple rotationChannels;
    RotationOrder rotationOrder;
};
