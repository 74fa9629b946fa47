#include "app/MyApp.h"

#include <wx/msgdlg.h>

#include <cstdlib>
#include <ctime>

#include "app/MyFrame.h"
#include "model/ErrorReporting.h"

bool MyApp::OnInit() {
    srand(time(NULL));
    MyFrame* frame = new MyFrame("Kelvora 2", wxDefaultPosition, wxDefaultSize);
    mainFrame = frame;
    SetErrorHandler([](const std::string& message) {
        wxMessageBox(wxString::FromUTF8(message), "Error", wxOK | wxICON_ERROR, mainFrame);
    });
    frame->Show(true);
    SetTopWindow(frame);
    return true;
}
