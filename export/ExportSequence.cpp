#include "export/ExportSequence.h"

#include <unistd.h>

#include "export/OwnFiles.h"
#include "export/PovExport.h"
#include "export/PovExportDetail.h"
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
    mainFiles.DiscardAll();
    createdFolders.clear();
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
        !CheckFigureNames(given) || !CheckExportLayout(dir, file, iniFile, povFile, named) ||
        !CheckFrameTotals(given, kExportFrameStep) ||
        !CheckFrameFileNames(named, kExportFrameStep) ||
        !CheckOwnFilesApart(dir, file, iniFile, named, kExportFrameStep)) {
        End();
        return false;
    }
    // The main include and settings files wait for frame 0, so that a start
    // that fails leaves an earlier export's files as they were.
    const auto failed = [this] { TakeBackStart(); };
    if (!CreateExportDirectories(dir, named, createdFolders, failed) ||
        !WriteMainInclude(dir, file, iniFile, kExportFrameStep, cycle, named, failed, &mainFiles) ||
        !WriteIniFile(dir, iniFile, povFile, endTime, kExportFrameStep, true, failed, &mainFiles)) {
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
    // Frame 0 of every figure is written whole before any file takes its name,
    // and the main include and settings files take theirs last.
    StagedFiles frameZero;
    // The clean-up comes before the caller's status and the error box, which
    // may then say that nothing was written.
    // The staged main include and settings files go even when another figure's
    // frame 0 has taken its name: they take theirs only after every frame 0 file.
    auto failed = [&] {
        frameZero.DiscardAll();
        mainFiles.DiscardAll();
        if (!started) TakeBackStart();
        if (beforeError) beforeError();
    };
    if (!WriteFrameIncludeFiles(dir, file, inFrame, frame, FrameTime(), kExportFrameStep, failed,
                                started ? nullptr : &frameZero))
        return Step::Failed;
    if (!started) {
        for (StagedFiles* files : {&frameZero, &mainFiles}) {
            if (files->CommitAll()) continue;
            // Only a rename that fails ends here: what took its name stays.
            started = frameZero.AnyCommitted() || mainFiles.AnyCommitted();
            const std::string message =
                CreateFileErrorText(files->FailedPath(), files->FailureCause());
            failed();
            ShowError(message);
            return Step::Failed;
        }
        started = true;
        createdFolders.clear();
    }
    ++frame;
    return Step::Written;
}

void ExportSequence::End() {
    mainFiles.DiscardAll();
    if (!started) TakeBackStart();
    named.clear();
    figures.clear();
}

void ExportSequence::TakeBackStart() {
    mainFiles.DiscardAll();
    // The latest first; a folder that holds anything the export did not put
    // there is not empty, and stays.
    for (auto folder = createdFolders.rbegin(); folder != createdFolders.rend(); ++folder)
        rmdir(folder->c_str());
    createdFolders.clear();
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
