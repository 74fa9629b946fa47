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

    // A failed toolkit check fails the test at hand instead of opening a
    // modal box that nobody answers.
    wxSetAssertHandler([](const wxString& file, int line, const wxString&, const wxString& cond,
                          const wxString& message) {
        ADD_FAILURE() << "toolkit check failed at " << file.utf8_str() << ":" << line << ": "
                      << cond.utf8_str() << " " << message.utf8_str();
    });
    wxApp::SetInstance(new MyApp);
    if (!wxEntryStart(argc, argv)) return 1;
    if (!wxTheApp->CallOnInit()) {
        wxEntryCleanup();
        return 1;
    }
    guitest::appErrorHandler = SetErrorHandler(nullptr);
    SetErrorHandler(guitest::appErrorHandler);
    // The size the window opened at, once it is on screen and the view can draw.
    guitest::WaitUntil([] { return guitest::Internals(mainCanvas).IsGLReady(); });
    guitest::initialClientSize = mainFrame->GetClientSize();
    guitest::DriveMainFrame();

    const int result = RUN_ALL_TESTS();

    // A frame left open goes the usual way.
    if (wxWindow* top = wxTheApp->GetTopWindow()) top->Close(true);
    guitest::WaitUntil([] { return wxTopLevelWindows.empty(); }, 2000);
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
