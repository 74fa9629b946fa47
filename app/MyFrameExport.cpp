#include <wx/filedlg.h>
#include <wx/filename.h>

#include "app/Identifiers.h"
#include "app/MyFrame.h"

// Export of the animation as POV-Ray scene files, one frame per timer tick.

void MyFrame::OnExport(wxCommandEvent&) {
    // Refused before the user names a file that would not be written.
    if (!CheckAnyFigure(CheckedFigures().size())) return;
    wxFileDialog* dialog =
        new wxFileDialog(this, "Export to file...", "", ".inc",
                         "POV-Ray include files (*.inc)|*.inc|All files (*.*)|*.*",
                         wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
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

    // A start that fails leaves a running playback or export as it was.
    ExportSequence next;
    if (!next.Begin(dir, file, CheckedFigureOwners(), cycle)) return;
    exportSequence = std::move(next);

    SetStatusText("Exporting animation...", 0);
    ResetTime();
    if (!OnExportTimer()) return;

    playForward = true;
    animationTimer->SetOwner(this, ID_TIMER_EXPORT);
    animationTimer->Start(TimerPeriod(), wxTIMER_CONTINUOUS);
}

bool MyFrame::OnExportTimer() {
    // The timer stops before an error box, so no tick arrives while it is open.
    switch (exportSequence.WriteFrame([this] { StopPlayback(); })) {
        case ExportSequence::Step::Finished:
            StopPlayback();
            return true;
        case ExportSequence::Step::Failed:
            return false;
        case ExportSequence::Step::Written:
            break;
    }
    // The next frame's time, a whole number of steps from 0.
    time = exportSequence.FrameTime();
    UpdateTimeDisplay();
    UpdateScene();
    return true;
}

void MyFrame::OnExportTimerEvent(wxTimerEvent&) { OnExportTimer(); }
