#pragma once

#include "model/Joint.h"
#include "model/Matrix4.h"
#include "model/Vector3.h"

class Motion;

// One joint of a figure posed at a time, as the walk meets it. Points are in
// world coordinates.
struct JointPose {
    const Joint& joint;
    // Where the joint lies.
    Vector3 point;
    // The bone from the parent's point to this joint's; only a joint below the
    // root whose offset is not shorter than kLengthEpsilon has one.
    bool hasBone;
    Vector3 boneStart;
};

// Visits every joint of the tree under `joint` posed at time t, parents before
// their children, children in order: the one walk that drawing and export
// share. A time outside the clip wraps around when `cycle` is set and is
// clamped otherwise. `frame` places the tree's root in the world. `visit` is
// called with a JointPose.
template <typename Visit>
void ForEachJointPose(const Joint& joint, const Motion& motion, double t, bool cycle,
                      const Matrix4& frame, Visit&& visit) {
    Vector3 position;
    Vector3 angles;
    joint.GetPosition(position, motion, t, cycle);
    joint.GetRotation(angles, motion, t, cycle);
    const bool hasBone = joint.parent && Length(position) >= kLengthEpsilon;
    visit(JointPose{joint, position * frame, hasBone, Vector3() * frame});
    if (joint.children.empty()) return;
    const Matrix4 childFrame = frame * joint.ChildFrame(position, angles);
    for (const auto& child : joint.children)
        ForEachJointPose(*child, motion, t, cycle, childFrame, visit);
}
