#include "app/MyApp.h"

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
    mainFrame = frame;
    frame->Show(true);
    SetTopWindow(frame);
    return frame;
}
