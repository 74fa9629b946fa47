#include <wx/filedlg.h>

#include "app/ChosenFile.h"
#include "app/FileList.h"
#include "app/Identifiers.h"
#include "app/MessageText.h"
#include "app/MyFrame.h"
#include "app/OverwriteQuestion.h"
#include "app/WrappingMessageDialog.h"
#include "export/PovExport.h"
#include "model/ErrorReporting.h"

// Export of the animation as POV-Ray scene files, one frame per timer tick.

// The clock shows each frame's time as it is written, in its own steps.
static_assert(kExportFrameStep == kClockStep, "an export frame is one step of the clock");

void MyFrame::OnExport(wxCommandEvent&) {
    // One export at a time: a second would leave the first one's folder half
    // written under a settings file that promises every frame. The running
    // export goes on, and its status stays.
    if (clock.IsExporting()) {
        ShowError("Unable to export: an export is running, " + exportSequence.FramePlace() +
                  ". Pause stops it.");
        return;
    }
    // Refused before the user names a file that would not be written. After a
    // refused or failed export the status says so, never an earlier success.
    if (!CheckAnyFigure(CheckedFigures().size())) {
        SetStatusText(ExportSequence().FailedText(), 0);
        return;
    }
    wxFileDialog dialog(this, "Export to file...", "", "",
                        "POV-Ray include files (*.inc)|*.inc|All files (*.*)|*.*",
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    // Named only once the filter is set: wx reads ".inc" as a name without an
    // extension, and the name given to the constructor gets the filter's
    // extension added, ".inc.inc".
    dialog.SetFilename(".inc");
    AskOwnOverwriteQuestion(dialog);
    if (dialog.ShowModal() != wxID_OK) return;
    const ChosenFile chosen = GetChosenFile(dialog);
    // The dialog asked only about the main include file; the settings file
    // beside it may be the user's own.
    const std::string unasked = UnaskedSettingsFile(chosen.dir, chosen.file);
    if (!unasked.empty()) {
        WrappingMessageDialog ask(
            this, MessageText(ReplaceQuestionText("animation settings file", unasked, chosen.dir)),
            "Export", wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
        if (ask.ShowModal() != wxID_YES) return;
    }

    // Frame 0 is written before the export takes the timer over, so that a
    // start that fails leaves a running playback as it was.
    ExportSequence next;
    if (!next.Begin(chosen.dir, chosen.file, CheckedFigureOwners(), cycle)) {
        SetStatusText(next.FailedText(), 0);
        return;
    }
    const bool written = next.WriteStep([&] { SetStatusText(next.FailedText(), 0); }) !=
                         ExportSequence::Step::Failed;
    if (!written) next.End();
    // The last export, also one that failed at frame 0, as the status tells.
    exportSequence = std::move(next);
    if (!written) return;

    animationTimer->Stop();
    clock.HoldForExport();
    clock.SetSteps(exportSequence.frame);
    SetStatusText("Exporting animation..." + exportSequence.RenamedText(), 0);
    ShowTime();
    animationTimer->SetOwner(this, ID_TIMER_EXPORT);
    animationTimer->Start(kTickPeriodMs, wxTIMER_CONTINUOUS);
}

bool MyFrame::OnExportTimer() {
    // The export ends before an error box, so no tick arrives while it is open.
    switch (exportSequence.WriteStep([this] { EndExport(exportSequence.FailedText()); })) {
        case ExportSequence::Step::Finished:
            EndExport(exportSequence.FinishedText());
            return true;
        case ExportSequence::Step::Failed:
            return false;
        case ExportSequence::Step::Written:
            break;
    }
    clock.SetSteps(exportSequence.frame);
    ShowTime();
    return true;
}

void MyFrame::OnExportTimerEvent(wxTimerEvent&) { OnExportTimer(); }

void MyFrame::EndExport(const std::string& text) {
    SetStatusText(text, 0);
    animationTimer->Stop();
    clock.Stop();
    exportSequence.End();
    // The last clip may have been closed while the export ran.
    if (fileList->GetCount() == 0) EnableAnimationControls(false);
}
