#pragma once

// A rig as 3D suites write bind poses and pose libraries: many joints, six
// channels each, one frame, tab indentation and values with six decimals, or a
// rest pose of zeros written "0.0". The reader's tests and its benchmark read it.

#include <cstdio>
#include <string>

namespace many_joint_rig {

// Joints hang in chains of this many below the root, each ending in an End Site.
constexpr int kChainLength = 4;
constexpr int kChannelsPerJoint = 6;
constexpr const char* kChannels =
    "CHANNELS 6 Xposition Yposition Zposition Zrotation Xrotation Yrotation\n";

constexpr const char* kZero = "0.0";

// A value with six decimals between -20 and 20 that differs from joint to joint.
inline std::string Value(long seed) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", (seed * 7919 % 40000 - 20000) / 1000.0);
    return text;
}

inline std::string Tabs(int depth) { return std::string(static_cast<std::size_t>(depth), '\t'); }

inline std::string EndSite(int depth) {
    return Tabs(depth) + "End Site\n" + Tabs(depth) + "{\n" + Tabs(depth + 1) +
           "OFFSET 0.000000 1.000000 0.000000\n" + Tabs(depth) + "}\n";
}

}  // namespace many_joint_rig

// The text of a rig of `joints` joints, the root included (1 or more), with
// zeros for its joints' offsets and its values when `zero` is set.
inline std::string ManyJointRig(int joints, bool zero = false) {
    using namespace many_joint_rig;
    auto value = [zero](long seed) { return zero ? std::string(kZero) : Value(seed); };
    std::string text = "HIERARCHY\nROOT Hips\n{\n\tOFFSET 0.000000 0.000000 0.000000\n\t";
    text += kChannels;
    std::string frame;
    for (int c = 0; c < kChannelsPerJoint; ++c) frame += (c ? " " : "") + value(c);
    int depth = 1;  // of the next joint's lines
    for (int j = 1; j < joints; ++j) {
        const std::string in = Tabs(depth);
        text += in + "JOINT joint" + std::to_string(j) + "\n" + in + "{\n" + in + "\tOFFSET " +
                value(3 * j) + " " + value(3 * j + 1) + " " + value(3 * j + 2) + "\n" + in + "\t" +
                kChannels;
        for (int c = 0; c < kChannelsPerJoint; ++c)
            frame += " " + value(static_cast<long>(kChannelsPerJoint) * j + c);
        ++depth;
        if (depth > kChainLength || j == joints - 1) {
            text += EndSite(depth);
            while (depth > 1) text += Tabs(--depth) + "}\n";
        }
    }
    if (joints == 1) text += EndSite(1);
    return text + "}\nMOTION\nFrames: 1\nFrame Time: 0.033333\n" + frame + "\n";
}
