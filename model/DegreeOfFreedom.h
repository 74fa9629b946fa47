#pragma once

#include <memory>
#include <string>
#include <vector>

enum class ChannelKind { Position, Rotation };

// One channel of sampled motion: one column of a motion file, sampled at equal
// time steps from 0 to `duration`.
class DegreeOfFreedom {
public:
    // Copies the n samples. Throws std::invalid_argument for a negative duration or
    // fewer than one sample.
    DegreeOfFreedom(const std::string& name, ChannelKind kind, double duration, int n,
                    const double* samples);
    // Takes the samples over and shares `times` (from SampleTimes with the same
    // duration and count) with the other channels of a clip.
    DegreeOfFreedom(std::string name, ChannelKind kind, double duration,
                    std::vector<double>&& samples,
                    std::shared_ptr<const std::vector<double>> times);
    DegreeOfFreedom(const DegreeOfFreedom&) = delete;
    DegreeOfFreedom& operator=(const DegreeOfFreedom&) = delete;

    // The n sample times: a running sum of steps of duration / (n - 1) from 0.
    static std::shared_ptr<const std::vector<double>> SampleTimes(double duration, int n);

    // The value at time t. A time outside the clip wraps around into it when
    // `cycle` is set and is clamped to it otherwise. Allocates nothing.
    double GetValue(double t, bool cycle) const;

    std::string name;
    double duration;
    int sampleCount;
    // Beside sampleCount, where it fills the padding: a rig of many joints
    // and one frame keeps a channel object per column.
    ChannelKind kind;
    std::shared_ptr<const std::vector<double>> times;
    std::vector<double> values;

private:
    static void Check(const std::string& name, double duration, long long n);
    // A time outside the clip, wrapped into it: t less the whole clip lengths
    // in it, always from 0 to the duration (both ends included).
    double Wrap(double t) const;
    double Interpolate(double t) const;

    // The bracket of the last lookup: a lookup is logically read-only.
    mutable bool cacheValid = false;
    mutable int cacheLow = 0;
    mutable int cacheHigh = 0;
};
