#include "export/FrameInclude.h"

#include <cmath>
#include <ostream>
#include <string>

#include "export/BlobText.h"
#include "model/JointWalk.h"
#include "model/Motion.h"
#include "model/NumberFormat.h"
#include "model/Skeleton.h"

namespace {

std::string PointText(const Vector3& p) {
    return '<' + FormatGeneral(p.x, 6) + ", " + FormatGeneral(p.y, 6) + ", " +
           FormatGeneral(p.z, 6) + '>';
}

bool IsFinite(const Vector3& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

}  // namespace

// World coordinates come from the walk the drawing takes too, so the rendered
// figure matches the one on screen, rotation order included.
bool ExportFrame(std::ostream& os, const Skeleton& figure, double t) {
    if (t < 0 || t > figure.motion->duration) return true;
    // Inside the clip wrapping and clamping agree: either setting will do.
    const bool cycle = true;
    bool finite = true;
    ForEachJointPose(*figure.root, *figure.motion, t, cycle, Matrix4(), [&](const JointPose& pose) {
        // Checked even where no bone is written: a point that is not a number
        // would hide the bone and spoil the points below it.
        finite = finite && IsFinite(pose.point) && (!pose.hasBone || IsFinite(pose.boneStart));
        if (!finite || !pose.hasBone) return;
        // The joint's point ends its bone and centres its sphere: format it once.
        const std::string point = PointText(pose.point);
        os << "cylinder { " << PointText(pose.boneStart) << ", " << point << ", "
           << blob::kRadiusName << ", " << blob::kBoneStrength << " }\n";
        if (!pose.joint.children.empty())
            os << "sphere { " << point << ", " << blob::kRadiusName << ", "
               << blob::kJointStrengthName << " }\n";
    });
    return finite;
}
