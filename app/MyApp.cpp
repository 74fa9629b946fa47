#include "app/MyApp.h"

#include <wx/display.h>
#include <wx/msgdlg.h>

#include <cstdlib>
#include <ctime>

#include "app/MyFrame.h"
#include "model/ErrorReporting.h"

bool MyApp::OnInit() {
    srand(time(NULL));
    OpenMainFrame();
    SetErrorHandler([](const std::string& message) {
        // Messages carry file names as bytes; a name that is not UTF-8 must
        // not blank the whole message.
        wxString text = wxString::FromUTF8(message);
        if (text.empty()) text = wxString::From8BitData(message.c_str());
        wxMessageBox(text, "Error", wxOK | wxICON_ERROR, mainFrame);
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
