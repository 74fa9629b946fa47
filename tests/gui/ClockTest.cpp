#include <wx/menu.h>

#include "tests/gui/GuiTest.h"

using namespace guitest;

using ClockTest = FrameTest;

TEST_F(ClockTest, StepsAddAndSubtractOneStepEach) {
    Choose(ID_STEP_BACKWARD);
    EXPECT_EQ(Internals(frame()).clock.Time(), -0.04);
    EXPECT_EQ(StatusText(1), "Time:   -0.040 s");

    Choose(ID_RESET_TIME);
    for (int i = 0; i < 25; ++i) Choose(ID_STEP_FORWARD);
    EXPECT_EQ(StatusText(1), "Time:    1.000 s");
    EXPECT_FALSE(Internals(frame()).animationTimer->IsRunning());
}

// Steps back to the start come to 0 s itself, not a hair below it: no minus
// sign in the display, and with cycling on the figure stands in its first
// pose instead of wrapping round to its last.
TEST_F(ClockTest, StepsBackToTheStartGiveExactlyZero) {
    ASSERT_TRUE(Open(DataPath("two_joints.bvh")));  // the base moves from x = 10 to 50 in 1 s
    Skeleton& figure = *skeletons[0];
    figure.red = 255;
    figure.green = figure.blue = 0;
    for (int i = 0; i < 5; ++i) Choose(ID_STEP_FORWARD);
    for (int i = 0; i < 5; ++i) Choose(ID_STEP_BACKWARD);
    EXPECT_EQ(Internals(frame()).clock.Time(), 0.0);
    EXPECT_EQ(StatusText(1), "Time:    0.000 s");

    const Pixels pixels = RenderCanvas();
    const wxRealPoint first = Project(10, 30, 10);
    const wxRealPoint last = Project(50, 30, 10);
    EXPECT_TRUE(pixels.NearExact(first.x, first.y, 1, 255, 0, 0));
    EXPECT_FALSE(pixels.NearExact(last.x, last.y, 1, 255, 0, 0));
}

TEST_F(ClockTest, PlayPauseAndResumeMoveBetweenTheClockStates) {
    wxTimer* timer = Internals(frame()).animationTimer;

    // Pause before anything has played starts forward playback.
    Choose(ID_PAUSE);
    EXPECT_EQ(StatusText(0), "Playing forward...");
    ASSERT_TRUE(timer->IsRunning());
    EXPECT_EQ(timer->GetId(), ID_TIMER_FORWARD);
    EXPECT_EQ(timer->GetInterval(), 40);
    EXPECT_EQ(timer->GetOwner(), frame());
    EXPECT_FALSE(timer->IsOneShot());
    EXPECT_EQ(Internals(frame()).clock.Time(), 0);  // the first step comes with the first tick

    Tick();
    Tick();
    EXPECT_DOUBLE_EQ(Internals(frame()).clock.Time(), 0.08);
    EXPECT_EQ(StatusText(1), "Time:    0.080 s");

    Choose(ID_PLAY_BACKWARD);
    EXPECT_EQ(StatusText(0), "Playing backwards...");
    EXPECT_FALSE(Internals(frame()).clock.IsForward());
    EXPECT_EQ(timer->GetId(), ID_TIMER_BACKWARD);
    Tick();
    EXPECT_DOUBLE_EQ(Internals(frame()).clock.Time(), 0.04);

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
    EXPECT_DOUBLE_EQ(Internals(frame()).clock.Time(), 0.04);  // continues where it stopped

    // A step during playback adds to the ticks; a reset restarts from zero.
    Choose(ID_STEP_FORWARD);
    EXPECT_DOUBLE_EQ(Internals(frame()).clock.Time(), 0.08);
    EXPECT_TRUE(timer->IsRunning());
    Choose(ID_RESET_TIME);
    EXPECT_EQ(Internals(frame()).clock.Time(), 0);
    EXPECT_EQ(StatusText(1), "Time:    0.000 s");
    EXPECT_TRUE(timer->IsRunning());
}

TEST_F(ClockTest, RealTicksAdvanceTheTime) {
    Choose(ID_PLAY_FORWARD);
    ASSERT_TRUE(WaitUntil([&] { return Internals(frame()).clock.Time() > 0.11; }));
    Choose(ID_PAUSE);
    const double stopped = Internals(frame()).clock.Time();
    Pump(120);
    EXPECT_EQ(Internals(frame()).clock.Time(), stopped);
    EXPECT_EQ(StatusText(1), FormatTimeText(stopped));
}

TEST_F(ClockTest, CycleCommandFlipsTheFlagAndItsCheckMark) {
    Choose(ID_CYCLE);
    EXPECT_FALSE(Internals(frame()).cycle);
    EXPECT_FALSE(Internals(frame()).menuBar->IsChecked(ID_CYCLE));
    Choose(ID_CYCLE);
    EXPECT_TRUE(Internals(frame()).cycle);
    EXPECT_TRUE(Internals(frame()).menuBar->IsChecked(ID_CYCLE));
}

// Texts have nowhere to go while the bar is hidden; the bar shown again
// shows the time and the latest message at once.
TEST_F(ClockTest, StatusBarShownAgainShowsTheTimeAndTheLatestMessage) {
    Choose(ID_PLAY_FORWARD);
    Choose(ID_SHOW_STATUSBAR);
    EXPECT_EQ(Internals(frame()).statusBar, nullptr);
    EXPECT_EQ(frame()->GetStatusBar(), nullptr);
    Tick();
    Choose(ID_PAUSE);

    Choose(ID_SHOW_STATUSBAR);
    ASSERT_NE(Internals(frame()).statusBar, nullptr);
    EXPECT_EQ(Internals(frame()).statusBar->GetFieldsCount(), 2);
    EXPECT_EQ(StatusText(0), "Stop");
    EXPECT_EQ(StatusText(1), "Time:    0.040 s");
    Choose(ID_STEP_FORWARD);
    EXPECT_EQ(StatusText(0), "Stop");
    EXPECT_EQ(StatusText(1), "Time:    0.080 s");
}
