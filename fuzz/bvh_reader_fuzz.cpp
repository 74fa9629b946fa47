// Feeds arbitrary bytes to the motion-file reader as a file. Any crash, leak,
// sanitizer report, broken invariant of an accepted file or message that is no
// readable text is a finding.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "bvh/BvhReader.h"
#include "model/ErrorReporting.h"
#include "model/Joint.h"
#include "model/Motion.h"
#include "tests/ReadableUtf8.h"

namespace {

std::string& InputPath() {
    static std::string path;
    return path;
}

void RemoveInput() {
    if (!InputPath().empty()) unlink(InputPath().c_str());
}

bool WriteInput(const uint8_t* data, size_t size) {
    if (InputPath().empty()) {
        const char* dir = std::getenv("TMPDIR");
        std::string pattern = std::string(dir && *dir ? dir : "/tmp") + "/bvhfuzz.XXXXXX";
        const int fd = mkstemp(pattern.data());
        if (fd < 0) return false;
        close(fd);
        InputPath() = pattern;
        std::atexit(RemoveInput);
    }
    const int fd = open(InputPath().c_str(), O_WRONLY | O_TRUNC);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < size) {
        const ssize_t n = write(fd, data + done, size - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    close(fd);
    return done == size;
}

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

// What every accepted file must give: channel columns inside the motion, and
// lookups that stay inside the sample arrays.
void CheckJoint(const Joint& joint, const Motion& motion, int depth) {
    Check(depth <= BvhReader::kMaxDepth + 2);
    for (int column :
         {joint.positionChannels.x, joint.positionChannels.y, joint.positionChannels.z,
          joint.rotationChannels.x, joint.rotationChannels.y, joint.rotationChannels.z})
        Check(column >= -1 && column < motion.channelCount);
    bool seen[3] = {false, false, false};
    for (Axis axis : joint.rotationOrder) {
        Check(axis <= AxisZ && !seen[axis]);
        seen[axis] = true;
    }
    Vector3 v;
    for (double t : {0.0, motion.duration * 0.37, motion.duration, motion.duration * 2.5, -1.0}) {
        for (bool cycle : {true, false}) {
            joint.GetPosition(v, motion, t, cycle);
            joint.GetRotation(v, motion, t, cycle);
        }
    }
    for (const auto& child : joint.children) {
        Check(child->parent == &joint);
        CheckJoint(*child, motion, depth + 1);
    }
}

// Every lookup of a channel lies within its samples, as far as rounding of the
// interpolation goes: a rotation may turn 360 degrees up where two samples lie
// more than half a turn apart, and nothing else.
void CheckWithinSamples(const DegreeOfFreedom& channel) {
    const std::vector<double>& values = channel.values;
    double low = values[0];
    double high = values[0];
    for (size_t i = 0; i < values.size(); ++i) {
        low = std::min(low, values[i]);
        high = std::max(high, values[i]);
        if (channel.kind == ChannelKind::Rotation && i > 0 &&
            std::fabs(values[i - 1] - values[i]) > 180.0) {
            for (double sample : {values[i - 1], values[i]})
                if (sample < 0.0) high = std::max(high, sample + 360.0);
        }
    }
    // Near the largest numbers the interpolation itself overflows: a step of
    // time times a difference of samples.
    if (!std::isfinite(channel.duration * (high - low + 360.0))) return;
    const double slack = 1e-6 * (high - low + 1.0);
    const double duration = channel.duration;
    for (double t : {0.0, duration * 0.37, duration, duration * 2.5, -duration * 0.37, -1.0, 2.44,
                     0.12, 1e6, -1e6}) {
        // A clip near the largest number of seconds has no time 2.5 times as
        // long, and neither clock nor export ever asks an infinite time.
        if (!std::isfinite(t)) continue;
        for (bool cycle : {true, false}) {
            const double value = channel.GetValue(t, cycle);
            Check(value >= low - slack && value <= high + slack);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Every message is valid UTF-8 without control characters, whatever the
    // file holds.
    static const bool checked =
        (SetErrorHandler([](const std::string& message) { Check(IsReadableUtf8(message)); }), true);
    (void)checked;
    if (!WriteInput(data, size)) return 0;
    Joint* root = reinterpret_cast<Joint*>(1);
    Motion* motion = reinterpret_cast<Motion*>(1);
    BvhReader reader(InputPath());
    const bool ok = reader.Read(root, motion);
    if (!ok) {
        Check(root == nullptr && motion == nullptr);
        return 0;
    }
    Check(root != nullptr && motion != nullptr && root->parent == nullptr);
    Check(motion->channelCount > 0 &&
          motion->channels.size() == static_cast<size_t>(motion->channelCount));
    // A clip lasts a finite number of seconds.
    Check(std::isfinite(motion->duration));
    const int frames = motion->channels[0]->sampleCount;
    for (const auto& channel : motion->channels) {
        Check(channel->sampleCount == frames && channel->values.size() == size_t(frames));
        Check(channel->duration == motion->duration && channel->duration >= 0);
        CheckWithinSamples(*channel);
    }
    // Every value takes at least one byte of the file.
    Check(static_cast<uint64_t>(frames) * static_cast<uint64_t>(motion->channelCount) <= size);
    CheckJoint(*root, *motion, 0);
    delete root;
    delete motion;
    return 0;
}
