#include <ostream>
#include <string>

#include "model/Joint.h"
#include "model/Motion.h"
#include "model/NumberFormat.h"
#include "model/Skeleton.h"

namespace {

std::string PointText(const Vector3& p) {
    return '<' + FormatGeneral(p.x, 6) + ", " + FormatGeneral(p.y, 6) + ", " +
           FormatGeneral(p.z, 6) + '>';
}

}  // namespace

// World coordinates come from the same frame composition as the drawing, so the
// rendered figure matches the one on screen, rotation order included.
void Joint::ExportPov(std::ostream& os, const Motion& motion, double t,
                      const Matrix4& frame) const {
    Vector3 position;
    Vector3 angles;
    GetPosition(position, motion, t);
    GetRotation(angles, motion, t);
    if (parent && Length(position) >= kLengthEpsilon) {
        // The joint's point ends its bone and centres its sphere: format it once.
        const std::string joint = PointText(position * frame);
        os << "cylinder { " << PointText(Vector3() * frame) << ", " << joint << ", th, 1 }\n";
        if (!children.empty()) os << "sphere { " << joint << ", th, jnt }\n";
    }
    if (children.empty()) return;
    const Matrix4 childFrame = frame * ChildFrame(position, angles);
    for (const auto& child : children) child->ExportPov(os, motion, t, childFrame);
}

void Skeleton::ExportFrame(std::ostream& os, double t) const {
    if (t < 0 || t > motion->duration) return;
    root->ExportPov(os, *motion, t, Matrix4());
}
