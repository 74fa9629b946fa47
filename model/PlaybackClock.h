#pragma once

#include <cstdint>
#include <string>

// One step of the animation clock, in seconds.
constexpr double kClockStep = 0.04;
// How often the playback timer ticks, in milliseconds. A tick moves the clock by
// one step, so playback keeps to real time while a tick takes less than this.
constexpr int kTickPeriodMs = 40;

// The animation clock that every figure is drawn at: the time, whether it is
// stopped, playing or held by an export, and the direction of the playback
// started last. The time is always a whole number of steps, so stepping back
// to the start gives exactly 0 however many steps were taken.
class PlaybackClock {
public:
    enum class State { Stopped, Playing, Exporting };

    double Time() const { return static_cast<double>(steps) * step; }
    std::int64_t Steps() const { return steps; }
    double Step() const { return step; }
    State GetState() const { return state; }
    bool IsPlaying() const { return state == State::Playing; }
    bool IsExporting() const { return state == State::Exporting; }
    bool IsForward() const { return forward; }

    // The user's commands. While an export holds the clock they change nothing
    // and return false: the export takes its frames from this time.
    bool Play(bool forwardNow);
    bool StepForward();
    bool StepBackward();
    bool Reset();

    // Ends a playback or an export; the time stays.
    void Stop();

    // An export takes the clock: from time 0, forward once it ends, and moved
    // only by the export itself through SetSteps.
    void HoldForExport();
    void SetSteps(std::int64_t count) { steps = count; }

private:
    std::int64_t steps = 0;
    double step = kClockStep;
    State state = State::Stopped;
    bool forward = true;
};

// "Time: %8.3f s" for `time`, as printf writes it in the "C" locale.
std::string FormatTimeText(double time);
