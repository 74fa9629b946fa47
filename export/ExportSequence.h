#pragma once

#include <functional>
#include <string>
#include <vector>

class Skeleton;

// The export of an animation as POV-Ray scene files, from start to end: the file
// names and folders, the main include file and the settings file at the start,
// then one frame per step of time until the longest clip has passed. Whoever
// keeps the time drives it: the main window on its timer, tests and benchmarks
// in a loop. The figures are handed to every step, since the user may check and
// uncheck entries while an export runs.
class ExportSequence {
public:
    enum class Step { Written, Finished, Failed };

    // Starts an export to the main include file dir/file: refuses figures whose
    // names or frame counts cannot be exported, creates the folders, writes the
    // main include file and the settings file, and sets the frame number to 0.
    // False after one error box; the names and end time are set even then.
    bool Begin(const std::string& dir, const std::string& file,
               const std::vector<const Skeleton*>& figures, double timeStep, bool cycle);

    // One step at time t. Finished, writing nothing, once t has passed the end
    // time. Otherwise writes the frame include files of the current frame for
    // the figures whose clip t has not passed and moves on to the next frame
    // (Written); on a failure `beforeError` runs, one error box shows and the
    // frame number stays (Failed).
    Step WriteFrame(const std::vector<const Skeleton*>& figures, double t,
                    const std::function<void()>& beforeError = {});

    std::string dir;
    std::string file;
    std::string iniFile;
    std::string povFile;
    // The longest duration among the figures at the start, in seconds.
    double endTime = 0;
    // The number of the frame that the next step writes.
    int frame = 0;
    double timeStep = 0.04;
};
