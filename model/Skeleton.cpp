/*
 * Sets the figure's colour once, then walks its joint tree at time t through ForEachJointPose,
 * starting from a default Matrix4. Each pose that has a bone draws the bone from its start to the
 * joint, and then the joint itself.
 */
#include "model/Skeleton.h"

#include "model/FigureRenderer.h"
#include "model/JointWalk.h"

Skeleton::Skeleton(const std::string& name_, Joint* root_, Motion* motion_, unsigned char red_,
                   unsigned char green_, unsigned char blue_)
    : name(name_), root(root_), motion(motion_), red(red_), green(green_), blue(blue_) {}

void Skeleton::Draw(double t, bool cycle, FigureRenderer& renderer) const {
    renderer.SetColour(red, green, blue);
    ForEachJointPose(*root, *motion, t, cycle, Matrix4(), [&renderer](const JointPose& pose) {
        if (pose.hasBone) renderer.DrawBone(pose.boneStart, pose.point);
        renderer.DrawJoint(pose.point);
    });
}
