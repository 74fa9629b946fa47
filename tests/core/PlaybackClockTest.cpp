// The animation clock and its time text, without a window.

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

#include "model/PlaybackClock.h"

namespace {

// Runs the user's commands written as letters: f and b step forward and back,
// r resets, F and B play forward and backward, s stops.
void RunCommands(PlaybackClock& clock, const std::string& commands) {
    for (char c : commands) {
        switch (c) {
            case 'f':
                clock.StepForward();
                break;
            case 'b':
                clock.StepBackward();
                break;
            case 'r':
                clock.Reset();
                break;
            case 'F':
                clock.Play(true);
                break;
            case 'B':
                clock.Play(false);
                break;
            case 's':
                clock.Stop();
                break;
            default:
                FAIL() << "no command " << c;
        }
    }
}

TEST(PlaybackClockTest, TimeIsAWholeNumberOfSteps) {
    const struct {
        std::string commands;
        std::int64_t steps;
        const char* text;
    } cases[] = {
        {"", 0, "Time:    0.000 s"},
        {"b", -1, "Time:   -0.040 s"},
        // A running sum of 0.04 would end a hair below zero: -0.000.
        {"fffffbbbbb", 0, "Time:    0.000 s"},
        {"fffbbb", 0, "Time:    0.000 s"},
        {std::string(25, 'f'), 25, "Time:    1.000 s"},
        {std::string(100, 'f'), 100, "Time:    4.000 s"},
        {"ffffr", 0, "Time:    0.000 s"},
        {"bbrb", -1, "Time:   -0.040 s"},
        // Playing, stopping and the direction leave the time alone.
        {"fFBsf", 2, "Time:    0.080 s"},
    };
    for (const auto& c : cases) {
        PlaybackClock clock;
        RunCommands(clock, c.commands);
        EXPECT_EQ(clock.Steps(), c.steps) << c.commands;
        EXPECT_EQ(clock.Time(), static_cast<double>(c.steps) * 0.04) << c.commands;
        EXPECT_EQ(FormatTimeText(clock.Time()), c.text) << c.commands;
    }
    // Five steps forward and five back come back to zero itself, not to -0.
    PlaybackClock clock;
    RunCommands(clock, "fffffbbbbb");
    EXPECT_FALSE(std::signbit(clock.Time()));
}

TEST(PlaybackClockTest, PlayStopAndDirection) {
    const struct {
        std::string commands;
        PlaybackClock::State state;
        bool forward;
    } cases[] = {
        {"", PlaybackClock::State::Stopped, true},
        {"F", PlaybackClock::State::Playing, true},
        {"B", PlaybackClock::State::Playing, false},
        {"FB", PlaybackClock::State::Playing, false},
        // Stop keeps the direction that Pause resumes in.
        {"Bs", PlaybackClock::State::Stopped, false},
        {"BsF", PlaybackClock::State::Playing, true},
        {"Ffbr", PlaybackClock::State::Playing, true},
    };
    for (const auto& c : cases) {
        PlaybackClock clock;
        RunCommands(clock, c.commands);
        EXPECT_EQ(clock.GetState(), c.state) << c.commands;
        EXPECT_EQ(clock.IsPlaying(), c.state == PlaybackClock::State::Playing) << c.commands;
        EXPECT_EQ(clock.IsForward(), c.forward) << c.commands;
    }
    EXPECT_EQ(PlaybackClock().Step(), 0.04);
    EXPECT_EQ(kTickPeriodMs, 40);
}

// While an export holds the clock the user's commands change nothing: the
// export alone moves the time, frame by frame.
TEST(PlaybackClockTest, AnExportHoldsTheClock) {
    for (const char* commands : {"f", "b", "r", "F", "B", "ffbbFrB"}) {
        PlaybackClock clock;
        RunCommands(clock, "bbB");
        clock.HoldForExport();
        EXPECT_TRUE(clock.IsExporting());
        EXPECT_EQ(clock.Steps(), 0);
        clock.SetSteps(21);
        RunCommands(clock, commands);
        EXPECT_TRUE(clock.IsExporting()) << commands;
        EXPECT_EQ(clock.Steps(), 21) << commands;
        EXPECT_EQ(clock.Time(), 21 * 0.04) << commands;
    }
    PlaybackClock clock;
    clock.HoldForExport();
    EXPECT_FALSE(clock.Play(false));
    EXPECT_FALSE(clock.StepForward());
    EXPECT_FALSE(clock.StepBackward());
    EXPECT_FALSE(clock.Reset());
    // Stopped, it takes commands again and resumes forward.
    clock.Stop();
    EXPECT_EQ(clock.GetState(), PlaybackClock::State::Stopped);
    EXPECT_TRUE(clock.IsForward());
    EXPECT_TRUE(clock.StepBackward());
    EXPECT_EQ(clock.Steps(), -1);
}

TEST(TimeTextTest, FormatsLikePrintfWhateverTheLocale) {
    const struct {
        double time;
        const char* text;
    } cases[] = {
        {0.0, "Time:    0.000 s"},        {-0.04, "Time:   -0.040 s"},
        {-1.4e-17, "Time:   -0.000 s"},   {1.0, "Time:    1.000 s"},
        {1234.56, "Time: 1234.560 s"},    {-1234.56, "Time: -1234.560 s"},
        {12345.678, "Time: 12345.678 s"}, {0.0005, "Time:    0.001 s"},
    };
    const std::string previous = setlocale(LC_NUMERIC, nullptr);
    const bool comma = setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    for (const auto& c : cases) EXPECT_EQ(FormatTimeText(c.time), c.text) << c.time;
    setlocale(LC_NUMERIC, previous.c_str());
    if (!comma) GTEST_SKIP() << "no German locale here; checked in the C locale only";
}

}  // namespace
