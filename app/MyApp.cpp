#include "app/MyApp.h"

#include <wx/display.h>

#include <csignal>
#include <cstdlib>
#include <ctime>

#include "app/MessageText.h"
#include "app/MyFrame.h"
#include "app/WrappingMessageDialog.h"
#include "model/ErrorReporting.h"

bool MyApp::OnInit() {
    // A write past the user's file-size limit (ulimit -f) then fails as on a
    // full disk, and the export says so, instead of the signal ending the
    // program.
    std::signal(SIGXFSZ, SIG_IGN);
    srand(time(NULL));
    OpenMainFrame();
    SetErrorHandler([](const std::string& message) {
        WrappingMessageDialog(mainFrame, MessageText(message), "Error", wxOK | wxICON_ERROR)
            .ShowModal();
    });
    return true;
}

MyFrame* MyApp::OpenMainFrame() {
    MyFrame* frame = new MyFrame("Kelvora 2", wxDefaultPosition, wxDefaultSize);
    // The toolkit's default size is 400 x 250, where a system would give a
    // document window a good share of the screen: three quarters of the work
    // area of the window's display.
    const wxRect workArea = wxDisplay(frame).GetClientArea();
    frame->SetSize(workArea.width * 3 / 4, workArea.height * 3 / 4);
    mainFrame = frame;
    frame->Show(true);
    SetTopWindow(frame);
    return frame;
}
