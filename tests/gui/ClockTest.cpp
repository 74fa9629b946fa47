#include <wx/menu.h>

#include <clocale>

#include "tests/gui/GuiTest.h"

using namespace guitest;

using ClockTest = FrameTest;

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

TEST_F(ClockTest, StepsAddAndSubtractOneStepEach) {
    Choose(ID_STEP_BACKWARD);
    EXPECT_EQ(frame()->time, -0.04);
    EXPECT_EQ(StatusText(1), "Time:   -0.040 s");

    Choose(ID_RESET_TIME);
    for (int i = 0; i < 3; ++i) Choose(ID_STEP_FORWARD);
    for (int i = 0; i < 3; ++i) Choose(ID_STEP_BACKWARD);
    EXPECT_NE(frame()->time, 0.0);  // repeated addition, never recomputed
    EXPECT_NEAR(frame()->time, 0.0, 1e-15);
    EXPECT_EQ(StatusText(1), frame()->time < 0 ? "Time:   -0.000 s" : "Time:    0.000 s");

    Choose(ID_RESET_TIME);
    for (int i = 0; i < 25; ++i) Choose(ID_STEP_FORWARD);
    EXPECT_EQ(StatusText(1), "Time:    1.000 s");
    EXPECT_FALSE(frame()->animationTimer->IsRunning());
}

TEST_F(ClockTest, PlayPauseAndResumeMoveBetweenTheClockStates) {
    wxTimer* timer = frame()->animationTimer;

    // Pause before anything has played starts forward playback.
    Choose(ID_PAUSE);
    EXPECT_EQ(StatusText(0), "Playing forward...");
    ASSERT_TRUE(timer->IsRunning());
    EXPECT_EQ(timer->GetId(), ID_TIMER_FORWARD);
    EXPECT_EQ(timer->GetInterval(), 40);
    EXPECT_EQ(timer->GetOwner(), frame());
    EXPECT_FALSE(timer->IsOneShot());
    EXPECT_EQ(frame()->time, 0);  // the first step comes with the first tick

    Tick();
    Tick();
    EXPECT_DOUBLE_EQ(frame()->time, 0.08);
    EXPECT_EQ(StatusText(1), "Time:    0.080 s");

    Choose(ID_PLAY_BACKWARD);
    EXPECT_EQ(StatusText(0), "Playing backwards...");
    EXPECT_FALSE(frame()->playForward);
    EXPECT_EQ(timer->GetId(), ID_TIMER_BACKWARD);
    Tick();
    EXPECT_DOUBLE_EQ(frame()->time, 0.04);

    Choose(ID_PAUSE);
    EXPECT_EQ(StatusText(0), "Stop");
    EXPECT_FALSE(timer->IsRunning());
    Choose(ID_PAUSE);  // resumes in the last direction
    EXPECT_EQ(StatusText(0), "Playing backwards...");
    EXPECT_EQ(timer->GetId(), ID_TIMER_BACKWARD);

    Choose(ID_PLAY_FORWARD);
    Choose(ID_PAUSE);
    Choose(ID_PAUSE);
    EXPECT_EQ(StatusText(0), "Playing forward...");
    EXPECT_DOUBLE_EQ(frame()->time, 0.04);  // continues where it stopped

    // A step during playback adds to the ticks; a reset restarts from zero.
    Choose(ID_STEP_FORWARD);
    EXPECT_DOUBLE_EQ(frame()->time, 0.08);
    EXPECT_TRUE(timer->IsRunning());
    Choose(ID_RESET_TIME);
    EXPECT_EQ(frame()->time, 0);
    EXPECT_EQ(StatusText(1), "Time:    0.000 s");
    EXPECT_TRUE(timer->IsRunning());
}

TEST_F(ClockTest, RealTicksAdvanceTheTime) {
    Choose(ID_PLAY_FORWARD);
    ASSERT_TRUE(WaitUntil([&] { return frame()->time > 0.11; }));
    Choose(ID_PAUSE);
    const double stopped = frame()->time;
    Pump(120);
    EXPECT_EQ(frame()->time, stopped);
    EXPECT_EQ(StatusText(1), FormatTimeText(stopped));
}

TEST_F(ClockTest, CycleCommandFlipsTheFlagAndItsCheckMark) {
    Choose(ID_CYCLE);
    EXPECT_FALSE(frame()->cycle);
    EXPECT_FALSE(frame()->menuBar->IsChecked(ID_CYCLE));
    Choose(ID_CYCLE);
    EXPECT_TRUE(frame()->cycle);
    EXPECT_TRUE(frame()->menuBar->IsChecked(ID_CYCLE));
}

TEST_F(ClockTest, HiddenStatusBarDropsTextsAndComesBackEmpty) {
    Choose(ID_PLAY_FORWARD);
    Choose(ID_SHOW_STATUSBAR);
    EXPECT_EQ(frame()->statusBar, nullptr);
    EXPECT_EQ(frame()->GetStatusBar(), nullptr);
    Tick();
    Choose(ID_PAUSE);  // "Stop" has nowhere to go

    Choose(ID_SHOW_STATUSBAR);
    ASSERT_NE(frame()->statusBar, nullptr);
    EXPECT_EQ(frame()->statusBar->GetFieldsCount(), 2);
    EXPECT_EQ(StatusText(0), "");
    EXPECT_EQ(StatusText(1), "");
    Choose(ID_STEP_FORWARD);
    EXPECT_EQ(StatusText(0), "");
    EXPECT_EQ(StatusText(1), "Time:    0.080 s");
}
