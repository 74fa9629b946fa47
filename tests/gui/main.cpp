// Runs the GUI tests inside one instance of the program: the application is
// started as usual, the tests drive its main frame (a fresh one after a test
// ends it), and it is shut down at the end.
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
    guitest::DriveMainFrame();

    const int result = RUN_ALL_TESTS();

    // A frame left open goes the usual way.
    if (wxWindow* top = wxTheApp->GetTopWindow()) top->Close(true);
    guitest::WaitUntil([] { return wxTopLevelWindows.empty(); }, 2000);
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
