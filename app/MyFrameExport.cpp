#include "app/MyFrame.h"

// Export of the animation as POV-Ray scene files.

void MyFrame::OnExport(wxCommandEvent&) {}

bool MyFrame::OnExportTimer() { return true; }

void MyFrame::OnExportTimerEvent(wxTimerEvent&) { OnExportTimer(); }

void MyFrame::CreateExportDirectories() {}
