#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "export/ExportFigure.h"
#include "export/StagedFiles.h"

class Skeleton;

// The export's frame rate in animation time, and the time between its frames.
constexpr int kExportFramesPerSecond = 25;
constexpr double kExportFrameStep = 1.0 / kExportFramesPerSecond;

// The export of an animation as POV-Ray scene files, from start to end: the file
// names and folders, the main include file and the settings file at the start,
// then one frame after another until the longest clip has all its frames.
// Whoever paces it drives it: the main window on its timer, tests and
// benchmarks in a loop. It keeps the figures it started with, so what the user
// checks, unchecks or closes meanwhile changes nothing it writes. Figures that
// share a name are written under distinct export names (see ExportFigure.h).
class ExportSequence {
public:
    enum class Step { Written, Finished, Failed };

    // Starts an export of `figures` to the main include file dir/file: refuses
    // no figures at all, names that cannot be exported or that meet (also two
    // files of the export that would be one, by name or through links, and
    // another user's link in a shared folder on the way), and clips
    // whose frame counts cannot be exported; creates the folders, writes the
    // main include file and the settings file under temporary names, and sets
    // the frame number to 0. False after one error box; the names and end time
    // are set even then, and what it created is removed again before the box.
    bool Begin(const std::string& dir, const std::string& file,
               std::vector<std::shared_ptr<const Skeleton>> figures, bool cycle);

    // One step of the export: writes the frame include files of the current
    // frame at its time, frame x frame step, for the figures whose clip that
    // time has not passed, and moves on to the next frame (Written). Finished,
    // writing nothing, once every frame is written. Every file is written whole
    // before it takes its name, so a file it fails on stays as it was. Frame 0
    // takes its names only when all its files are written, and the main include
    // and settings files after it. On a failure `beforeError` runs, one error
    // box shows and the frame number stays (Failed). A failure before frame 0
    // has taken its names first removes the folders the export created and its
    // files not yet named, so that the export folder is as it was; a later one
    // keeps what was written.
    Step WriteStep(const std::function<void()>& beforeError = {});

    // Lets go of the figures once the export has ended; an export ended before
    // frame 0 is written leaves nothing behind.
    void End();

    // The time at which the current frame is taken.
    double FrameTime() const { return static_cast<double>(frame) * kExportFrameStep; }

    // The status texts end with RenamedText(), but for an export that wrote
    // nothing.
    // "Export stopped at frame 21 of 574": where an unfinished export ended.
    std::string StoppedText() const;
    // "Export finished: 574 frames".
    std::string FinishedText() const;
    // Where a failed export ended: "Export failed at frame 21 of 574", or
    // "Export failed: nothing was written" when it failed before its first
    // frame was complete (Begin refused or failed, or frame 0 failed).
    std::string FailedText() const;
    // The figures exported under another name than their own: "" when there is
    // none, else " (walk as walk_2)" or " (walk as walk_2, walk as walk_3)". Set
    // by Begin, kept after End.
    std::string RenamedText() const { return renamed; }
    // Where the export stands: "at frame 21 of 574".
    std::string FramePlace() const;

    std::string dir;
    std::string file;
    std::string iniFile;
    std::string povFile;
    // The longest duration among the figures at the start, in seconds.
    double endTime = 0;
    // The number of the frame that the next step writes.
    int frame = 0;
    // Frames 0 to frameTotal - 1 make the export: the frames of the longest clip,
    // as the settings file tells the ray tracer.
    int frameTotal = 0;

private:
    std::vector<const Skeleton*> Figures() const;

    // The owners of the figures that `named` points to.
    std::vector<std::shared_ptr<const Skeleton>> figures;
    std::vector<ExportFigure> named;
    std::string renamed;
    // Removes what a start that has not written frame 0 created or staged.
    void TakeBackStart();

    // Whether frame 0 is written: from then on a failure keeps what is written.
    bool started = false;
    // The main include and settings files, written whole, until frame 0 is.
    StagedFiles mainFiles;
    // The folders this export created while it has not started.
    std::vector<std::string> createdFolders;
};

// False after one error box when `figureCount` is 0: an export of no figure
// would write files that render nothing.
bool CheckAnyFigure(size_t figureCount);
