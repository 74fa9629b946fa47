/*
 * Builds and owns joint trees and reads a joint's pose at a time: each axis takes a motion column
 * when its index is non-negative, else the joint's fixed offset or rotation. ChildFrame turns that
 * pose into the frame its children are placed in.
 */
#include "model/Joint.h"

#include <utility>

#include "model/Motion.h"

Joint::Joint(std::string name_, const Vector3& offset_, const Vector3& rotation_,
             const IndexTriple& positionChannels_, const IndexTriple& rotationChannels_,
             const RotationOrder& rotationOrder_)
    : name(std::move(name_)),
      offset(offset_),
      rotation(rotation_),
      positionChannels(positionChannels_),
      rotationChannels(rotationChannels_),
      rotationOrder(rotationOrder_) {}

Joint::~Joint() {
    // Tear the subtree down with an explicit stack, so that a very deep tree cannot
    // overflow the call stack through nested destructors.
    std::vector<std::unique_ptr<Joint>> pending = std::move(children);
    // Each popped joint hands its children to the stack and dies childless, so no destructor call
    // nests inside another.
    while (!pending.empty()) {
        std::unique_ptr<Joint> joint = std::move(pending.back());
        pending.pop_back();
        for (auto& child : joint->children) pending.push_back(std::move(child));
        joint->children.clear();
    }
}

// The caller must not delete `child` afterwards, since `children` now owns it.
void Joint::AddChild(Joint* child) {
    children.emplace_back(child);
    child->parent = this;
}

// A column of -1 marks an axis without a channel, and the fallback stands.
static double ChannelOr(const Motion& motion, int column, double fallback, double t, bool cycle) {
    return column >= 0 ? motion.channels[column]->GetValue(t, cycle) : fallback;
}

void Joint::GetPosition(Vector3& out, const Motion& motion, double t, bool cycle) const {
    out.x = ChannelOr(motion, positionChannels.x, offset.x, t, cycle);
    out.y = ChannelOr(motion, positionChannels.y, offset.y, t, cycle);
    out.z = ChannelOr(motion, positionChannels.z, offset.z, t, cycle);
}

void Joint::GetRotation(Vector3& out, const Motion& motion, double t, bool cycle) const {
    out.x = ChannelOr(motion, rotationChannels.x, rotation.x, t, cycle);
    out.y = ChannelOr(motion, rotationChannels.y, rotation.y, t, cycle);
    out.z = ChannelOr(motion, rotationChannels.z, rotation.z, t, cycle);
}

Matrix4 Joint::ChildFrame(const Vector3& position, const Vector3& angles) const {
    const double degrees[3] = {angles.x, angles.y, angles.z};
    Matrix4 frame =
        Matrix4::Translation(static_cast<float>(position.x), static_cast<float>(position.y),
                             static_cast<float>(position.z));
    // Each rotation multiplies on the right, so with the default Z, X, Y order a point turns about
    // Y first, then X, then Z.
    for (Axis axis : rotationOrder)
        frame = frame * Matrix4::Rotation(axis, static_cast<float>(degrees[axis]));
    return frame;
}
