#include "model/DegreeOfFreedom.h"

#include <cmath>
#include <stdexcept>

#include "model/NumberFormat.h"

namespace {

// How far outside the clip, in clip lengths, the rounding of a wrap may leave
// the time before the exact remainder replaces it.
constexpr double kWrapSlack = 2.0;

}  // namespace

void DegreeOfFreedom::Check(const std::string& name, double duration, long long n) {
    if (duration < 0.0 || n < 1) {
        throw std::invalid_argument("Creating \"" + name +
                                    "\" DegreeOfFreedom with negative duration or no samples" +
                                    " (duration = " + FormatGeneral(duration, 6) +
                                    ", # of samples = " + std::to_string(n) + ")");
    }
}

DegreeOfFreedom::DegreeOfFreedom(const std::string& name_, ChannelKind kind_, double duration_,
                                 int n, const double* samples)
    : duration(duration_), sampleCount(n), kind(kind_) {
    Check(name_, duration_, n);
    name = name_;
    times = SampleTimes(duration_, n);
    values.assign(samples, samples + n);
}

DegreeOfFreedom::DegreeOfFreedom(std::string name_, ChannelKind kind_, double duration_,
                                 std::vector<double>&& samples,
                                 std::shared_ptr<const std::vector<double>> times_)
    : duration(duration_), sampleCount(static_cast<int>(samples.size())), kind(kind_) {
    Check(name_, duration_, static_cast<long long>(samples.size()));
    if (!times_ || times_->size() != samples.size())
        throw std::invalid_argument("Creating \"" + name_ +
                                    "\" DegreeOfFreedom with sample times that do not match");
    name = std::move(name_);
    times = std::move(times_);
    values = std::move(samples);
}

std::shared_ptr<const std::vector<double>> DegreeOfFreedom::SampleTimes(double duration, int n) {
    auto result = std::make_shared<std::vector<double>>(n > 0 ? n : 0);
    const double step = n >= 2 ? duration / (n - 1) : 0.0;
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        (*result)[i] = sum;
        sum += step;
    }
    return result;
}

double DegreeOfFreedom::GetValue(double t, bool cycle) const {
    if (duration == 0.0 || sampleCount == 1) return values[0];
    if (t > duration) {
        t = cycle ? Wrap(t) : duration;
    } else if (t < 0.0) {
        t = cycle ? Wrap(t) : 0.0;
    }
    return Interpolate(t);
}

double DegreeOfFreedom::Wrap(double t) const {
    const double wrapped = t - std::floor(t / duration) * duration;
    if (wrapped >= 0.0 && wrapped <= duration) return wrapped;
    // Rounding leaves the result within a clip length or so of the clip,
    // unless the clip is tiny beside t: then the quotient overflows (a frame
    // time of 3e-308 s made every pose not-a-number from 5.4 s on) or the
    // subtraction loses the clip in its rounding. The exact remainder of the
    // division stands in there, and only there, so that ordinary clips keep
    // their values to the last bit.
    if (std::fabs(wrapped) <= kWrapSlack * duration) {
        // Just outside the clip the lookup would extrapolate: by a sliver for
        // an ordinary clip (a time a rounding short of a whole number of clip
        // lengths), by up to two clip lengths of motion for a clip far
        // shorter than the rounding of t (a frame time of 1e-15 s posed -40
        // degrees at 2.44 s between samples 0 and 90). The nearer end of the
        // clip stands in.
        return wrapped < 0.0 ? 0.0 : duration;
    }
    const double remainder = std::fmod(t, duration);
    return remainder < 0.0 ? remainder + duration : remainder;
}

double DegreeOfFreedom::Interpolate(double t) const {
    const std::vector<double>& ts = *times;
    int lo;
    int hi;
    if (cacheValid && ts[cacheLow] <= t && t <= ts[cacheHigh]) {
        lo = cacheLow;
        hi = cacheHigh;
    } else {
        lo = 0;
        hi = sampleCount - 1;
        while (hi - lo > 1) {
            const int mid = lo + (hi - lo) / 2;
            if (ts[mid] > t)
                hi = mid;
            else
                lo = mid;
        }
        cacheLow = lo;
        cacheHigh = hi;
        cacheValid = true;
    }
    double a = values[lo];
    double b = values[hi];
    // Angles that jump across +-180 degrees turn the short way round.
    if (kind == ChannelKind::Rotation && std::fabs(a - b) > 180.0) {
        if (a < 0.0) a += 360.0;
        if (b < 0.0) b += 360.0;
    }
    return a + ((t - ts[lo]) * (b - a)) / (ts[hi] - ts[lo]);
}
