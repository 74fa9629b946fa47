// Runs the GUI tests inside one instance of the program: the application is
// started as usual, the tests drive its one main frame, and it is shut down at
// the end.
#include <gtest/gtest.h>
#include <wx/wx.h>

#include "app/MyApp.h"
#include "model/ErrorReporting.h"
#include "tests/gui/GuiTest.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no display.
    if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();

    wxApp::SetInstance(new MyApp);
    if (!wxEntryStart(argc, argv)) return 1;
    if (!wxTheApp->CallOnInit()) {
        wxEntryCleanup();
        return 1;
    }
    guitest::appErrorHandler = SetErrorHandler(nullptr);
    SetErrorHandler(guitest::appErrorHandler);
    // Wait until the window is on screen and the view can draw.
    guitest::WaitUntil([] { return mainCanvas->IsGLReady(); });
    guitest::initialClientSize = mainFrame->GetClientSize();
    // Room enough for figures to cover several pixels.
    mainFrame->SetClientSize(900, 600);
    guitest::WaitUntil([] { return mainCanvas->GetClientSize().y > 500; });

    const int result = RUN_ALL_TESTS();

    // A frame left over (the quit test did not run) goes the usual way.
    if (wxWindow* top = wxTheApp->GetTopWindow()) top->Close(true);
    guitest::WaitUntil([] { return wxTopLevelWindows.empty(); }, 2000);
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}

// Defined here so that it registers after every other test: it ends the main
// window, as Exit does in the program.
TEST(QuitTest, ExitStopsTheClockAndDeletesTheFiguresBeforeTheWindowGoes) {
    using namespace guitest;
    ErrorHandler previous = SetErrorHandler([](const std::string&) {});
    ASSERT_TRUE(Open(DataPath("two_joints.bvh")));
    ASSERT_TRUE(Open(DataPath("two_joints.bvh")));
    Choose(ID_PLAY_FORWARD);
    Choose(wxID_EXIT);
    EXPECT_TRUE(skeletons.empty());
    EXPECT_FALSE(mainFrame->animationTimer->IsRunning());
    EXPECT_TRUE(WaitUntil([] { return wxTopLevelWindows.empty(); }));
    Pump(100);  // no tick may arrive now
    SetErrorHandler(previous);
}
