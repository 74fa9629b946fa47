#include "tests/gui/GuiTest.h"

using namespace guitest;

using QuitTest = FrameTest;

// Ends the main window, as Exit does in the program; the fixture opens a fresh
// one for the next test.
TEST_F(QuitTest, ExitStopsTheClockAndDeletesTheFiguresBeforeTheWindowGoes) {
    ASSERT_TRUE(Open(DataPath("two_joints.bvh")));
    ASSERT_TRUE(Open(DataPath("two_joints.bvh")));
    Choose(ID_PLAY_FORWARD);
    Choose(wxID_EXIT);
    EXPECT_TRUE(skeletons.empty());
    EXPECT_FALSE(Internals(mainFrame).animationTimer->IsRunning());
    EXPECT_TRUE(WaitUntil([] { return wxTopLevelWindows.empty(); }));
    Pump(100);  // no tick may arrive now
}
