#include <wx/filedlg.h>
#include <wx/filename.h>

#include "app/Identifiers.h"
#include "app/MyFrame.h"

// Export of the animation as POV-Ray scene files, one frame per timer tick.

void MyFrame::OnExport(wxCommandEvent&) {
    wxFileDialog* dialog =
        new wxFileDialog(this, "Export to file...", "", "",
                         "POV-Ray include files (*.inc)|*.inc|All files (*.*)|*.*",
                         wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    // Named only once the filter is set: wx reads ".inc" as a name without an
    // extension, and the name given to the constructor gets the filter's
    // extension added, ".inc.inc".
    dialog->SetFilename(".inc");
    if (dialog->ShowModal() != wxID_OK) {
        dialog->Destroy();
        return;
    }
    // Directory and name both from the full path: for a typed path the dialog's
    // own directory is still the folder it was showing.
    const wxFileName chosen(dialog->GetPath());
    const std::string dir(chosen.GetPath().fn_str());
    const std::string file(chosen.GetFullName().fn_str());
    dialog->Destroy();

    if (!exportSequence.Begin(dir, file, CheckedFigures(), timeStep, cycle)) return;
    SetStatusText("Exporting animation...", 0);
    ResetTime();
    if (!OnExportTimer()) return;

    playForward = true;
    animationTimer->SetOwner(this, ID_TIMER_EXPORT);
    animationTimer->Start(TimerPeriod(), wxTIMER_CONTINUOUS);
}

bool MyFrame::OnExportTimer() {
    // The timer stops before an error box, so no tick arrives while it is open.
    switch (exportSequence.WriteFrame(CheckedFigures(), time, [this] { StopPlayback(); })) {
        case ExportSequence::Step::Finished:
            StopPlayback();
            return true;
        case ExportSequence::Step::Failed:
            return false;
        case ExportSequence::Step::Written:
            break;
    }
    StepTime(timeStep);
    return true;
}

void MyFrame::OnExportTimerEvent(wxTimerEvent&) { OnExportTimer(); }
