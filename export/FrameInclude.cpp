#include <cmath>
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

bool IsFinite(const Vector3& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

}  // namespace

// World coordinates come from the same frame composition as the drawing, so the
// rendered figure matches the one on screen, rotation order included.
bool Joint::ExportPov(std::ostream& os, const Motion& motion, double t,
                      const Matrix4& frame) const {
    Vector3 position;
    Vector3 angles;
    GetPosition(position, motion, t);
    GetRotation(angles, motion, t);
    // Checked even where no bone is written: a point that is not a number would
    // hide the bone and spoil the points below it.
    const Vector3 at = position * frame;
    if (!IsFinite(at)) return false;
    if (parent && Length(position) >= kLengthEpsilon) {
        const Vector3 from = Vector3() * frame;
        if (!IsFinite(from)) return false;
        // The joint's point ends its bone and centres its sphere: format it once.
        const std::string joint = PointText(at);
        os << "cylinder { " << PointText(from) << ", " << joint << ", th, 1 }\n";
        if (!children.empty()) os << "sphere { " << joint << ", th, jnt }\n";
    }
    if (children.empty()) return true;
    const Matrix4 childFrame = frame * ChildFrame(position, angles);
    for (const auto& child : children)
        if (!child->ExportPov(os, motion, t, childFrame)) return false;
    return true;
}

bool Skeleton::ExportFrame(std::ostream& os, double t) const {
    if (t < 0 || t > motion->duration) return true;
    return root->ExportPov(os, *motion, t, Matrix4());
}
