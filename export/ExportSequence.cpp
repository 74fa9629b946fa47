#include "export/ExportSequence.h"

#include "export/PovExport.h"
#include "model/ErrorReporting.h"
#include "model/Motion.h"
#include "model/Skeleton.h"

namespace {

// The longest duration among `figures`, 0 when there is none.
double ExportEndTime(const std::vector<const Skeleton*>& figures) {
    double endTime = 0;
    for (const Skeleton* figure : figures)
        if (figure->motion->duration > endTime) endTime = figure->motion->duration;
    return endTime;
}

// " (walk as walk_2, ...)" for the figures not exported under their own names.
std::string RenamedFiguresText(const std::vector<ExportFigure>& named) {
    std::string text;
    for (const ExportFigure& figure : named) {
        if (figure.name == figure.figure->name) continue;
        text += (text.empty() ? " (" : ", ") + figure.figure->name + " as " + figure.name;
    }
    return text.empty() ? text : text + ")";
}

}  // namespace

bool CheckAnyFigure(size_t figureCount) {
    if (figureCount > 0) return true;
    ShowError("Unable to export: no figure is checked");
    return false;
}

bool ExportSequence::Begin(const std::string& dir_, const std::string& file_,
                           std::vector<std::shared_ptr<const Skeleton>> figures_, bool cycle) {
    started = false;
    created.Forget();
    figures = std::move(figures_);
    const std::vector<const Skeleton*> given = Figures();
    named = NameExportFigures(given);
    renamed = RenamedFiguresText(named);
    dir = dir_;
    file = file_;
    endTime = ExportEndTime(given);
    frameTotal = FigureFrameTotal(endTime, kExportFrameStep);
    ExportFileNames(file, iniFile, povFile);
    // Refusals come before anything is written.
    if (!CheckAnyFigure(given.size()) || !CheckExportFileNames(dir, file, iniFile, povFile) ||
        !CheckFigureNames(given) || !CheckFrameTotals(given, kExportFrameStep)) {
        End();
        return false;
    }
    for (const std::string& folder : CreateExportDirectories(dir, named))
        created.NoteDirectory(folder);
    created.NoteFileIfNew(dir + "/" + file);
    bool written = WriteMainInclude(dir, file, iniFile, kExportFrameStep, cycle, named);
    if (written) {
        created.NoteFileIfNew(dir + "/" + iniFile);
        written = WriteIniFile(dir, iniFile, povFile, endTime, kExportFrameStep, true);
    }
    if (!written) {
        created.RemoveAll();
        End();
        return false;
    }
    frame = 0;
    return true;
}

ExportSequence::Step ExportSequence::WriteStep(const std::function<void()>& beforeError) {
    if (frame >= frameTotal) return Step::Finished;
    // Each figure gets the frames that its blob selects. A frame time right at
    // a clip's end would add one more file that nothing renders.
    std::vector<ExportFigure> inFrame;
    for (const ExportFigure& figure : named)
        if (frame < FigureFrameTotal(figure.figure->motion->duration, kExportFrameStep))
            inFrame.push_back(figure);
    if (!started)
        for (const ExportFigure& figure : inFrame)
            created.NoteFileIfNew(FrameFilePath(dir, figure, frame, kExportFrameStep));
    // The clean-up comes before the caller's status and the error box, which
    // may then say that nothing was written.
    auto failed = [&] {
        if (!started) created.RemoveAll();
        if (beforeError) beforeError();
    };
    if (!WriteFrameIncludeFiles(dir, file, inFrame, frame, FrameTime(), kExportFrameStep, failed))
        return Step::Failed;
    if (!started) {
        started = true;
        created.Forget();
    }
    ++frame;
    return Step::Written;
}

void ExportSequence::End() {
    named.clear();
    figures.clear();
}

std::vector<const Skeleton*> ExportSequence::Figures() const {
    std::vector<const Skeleton*> given;
    for (const auto& figure : figures) given.push_back(figure.get());
    return given;
}

std::string ExportSequence::FramePlace() const {
    return "at frame " + std::to_string(frame) + " of " + std::to_string(frameTotal);
}

std::string ExportSequence::StoppedText() const {
    return "Export stopped " + FramePlace() + renamed;
}

std::string ExportSequence::FailedText() const {
    // Nothing written carries no names to tell.
    if (!started) return "Export failed: nothing was written";
    return "Export failed " + FramePlace() + renamed;
}

std::string ExportSequence::FinishedText() const {
    return "Export finished: " + std::to_string(frameTotal) +
           (frameTotal == 1 ? " frame" : " frames") + renamed;
}
