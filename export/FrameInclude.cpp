#include <ostream>
#include <string>

#include "model/JointWalk.h"
#include "model/Motion.h"
#include "model/NumberFormat.h"
#include "model/Skeleton.h"

namespace {

std::string PointText(const Vector3& p) {
    return '<' + FormatGeneral(p.x, 6) + ", " + FormatGeneral(p.y, 6) + ", " +
           FormatGeneral(p.z, 6) + '>';
}

}  // namespace

// World coordinates come from the walk the drawing takes too, so the rendered
// figure matches the one on screen, rotation order included.
void Skeleton::ExportFrame(std::ostream& os, double t) const {
    if (t < 0 || t > motion->duration) return;
    ForEachJointPose(*root, *motion, t, Matrix4(), [&os](const JointPose& pose) {
        if (!pose.hasBone) return;
        // The joint's point ends its bone and centres its sphere: format it once.
        const std::string point = PointText(pose.point);
        os << "cylinder { " << PointText(pose.boneStart) << ", " << point << ", th, 1 }\n";
        if (!pose.joint.children.empty()) os << "sphere { " << point << ", th, jnt }\n";
    });
}
