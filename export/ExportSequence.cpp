#include "export/ExportSequence.h"

#include "export/PovExport.h"

bool ExportSequence::Begin(const std::string& dir_, const std::string& file_,
                           const std::vector<const Skeleton*>& figures, double timeStep_,
                           bool cycle) {
    dir = dir_;
    file = file_;
    timeStep = timeStep_;
    endTime = ExportEndTime(figures);
    ExportFileNames(file, iniFile, povFile);
    // Refusals come before anything is written.
    if (!CheckExportFileNames(dir, file, iniFile) || !CheckFigureNames(figures) ||
        !CheckFrameTotals(figures, timeStep))
        return false;
    CreateExportDirectories(dir, figures);
    if (!WriteMainInclude(dir, file, iniFile, timeStep, cycle, figures)) return false;
    if (!WriteIniFile(dir, iniFile, povFile, endTime, timeStep, !figures.empty())) return false;
    frame = 0;
    return true;
}

ExportSequence::Step ExportSequence::WriteFrame(const std::vector<const Skeleton*>& figures,
                                                double t,
                                                const std::function<void()>& beforeError) {
    if (t > endTime) return Step::Finished;
    if (!WriteExportFrame(dir, file, figures, frame, t, timeStep, beforeError)) return Step::Failed;
    ++frame;
    return Step::Written;
}
