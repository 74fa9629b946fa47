#include <wx/filedlg.h>
#include <wx/filename.h>

#include <vector>

#include "app/FileList.h"
#include "app/Identifiers.h"
#include "app/MyFrame.h"
#include "export/PovExport.h"
#include "model/Skeleton.h"

// Export of the animation as POV-Ray scene files, one frame per timer tick.

void MyFrame::OnExport(wxCommandEvent&) {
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
    exportDir = std::string(chosen.GetPath().fn_str());
    exportFile = std::string(chosen.GetFullName().fn_str());
    dialog->Destroy();

    const std::vector<const Skeleton*> figures = CheckedFigures();
    exportEndTime = ExportEndTime(figures);
    ExportFileNames(exportFile, exportIniFile, exportPovFile);
    if (!CheckFigureNames(figures) || !CheckFrameTotals(figures, timeStep)) return;
    CreateExportDirectories();
    if (!WriteMainInclude(exportDir, exportFile, exportIniFile, timeStep, cycle, figures)) return;
    if (!WriteIniFile(exportDir, exportIniFile, exportPovFile, exportEndTime, timeStep,
                      !figures.empty()))
        return;

    SetStatusText("Exporting animation...", 0);
    wxCommandEvent none;
    OnResetTime(none);
    exportFrame = 0;
    if (!OnExportTimer()) return;

    playForward = true;
    animationTimer->SetOwner(this, ID_TIMER_EXPORT);
    animationTimer->Start(TimerPeriod(), wxTIMER_CONTINUOUS);
}

bool MyFrame::OnExportTimer() {
    if (time > exportEndTime) {
        StopPlayback();
        return true;
    }
    // The timer stops before the error box, so no tick arrives while it is open.
    if (!WriteExportFrame(exportDir, exportFile, CheckedFigures(), exportFrame, time, timeStep,
                          [this] { StopPlayback(); }))
        return false;
    wxCommandEvent none;
    OnStepForward(none);
    ++exportFrame;
    return true;
}

void MyFrame::OnExportTimerEvent(wxTimerEvent&) { OnExportTimer(); }

void MyFrame::CreateExportDirectories() { ::CreateExportDirectories(exportDir, CheckedFigures()); }
