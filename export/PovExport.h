#pragma once

#include <functional>
#include <string>
#include <vector>

#include "export/ExportFigure.h"

class Skeleton;
class StagedFiles;

// The steps of a POV-Ray export, as ExportSequence takes them: the file names,
// the checks that come before anything is written, the folders and the text
// files. Each writer writes its file whole under a temporary name, which then
// takes the file's name at once, or joins `staged` to take it when the caller
// commits. When the file cannot be written whole, the earlier file of that
// name stays as it was, `beforeError` runs, one error box names the file and
// the cause, and the writer returns false; the caller ends the export.

// A figure's frame total, which its blob, its file names and the export's
// length follow: (duration + 1e-8) / step truncated toward zero, and at least
// 1, since a clip shorter than one step still holds its one pose.
int FigureFrameTotal(double duration, double timeStep);
// The settings and scene file names that go with the main include file `file`:
// its name up to the last "." with ".ini" and ".pov".
void ExportFileNames(const std::string& file, std::string& iniFile, std::string& povFile);

// The settings file that an export to the main include file dir/file would
// replace without the save dialog having asked, which it does only for the main
// include file: the settings file's name when it is there and the main include
// file is not, else "".
std::string UnaskedSettingsFile(const std::string& dir, const std::string& file);

// False after one error box when the main include file `file` cannot hold an
// export in `dir`: its name holds a line break or another control character,
// which would break the settings file's lines; POV-Ray would not read the name
// of the scene file `povFile` back from the settings file as it is written;
// POV-Ray could not be run on the settings file `iniFile` (a name that holds
// "[", or a scene file name of more than 199 characters before its
// extension); the settings file would be written over it (a name such as
// "m.ini"); or it is the scene file itself ("m.pov"), which the user's scene
// would overwrite. Nothing is written then.
bool CheckExportFileNames(const std::string& dir, const std::string& file,
                          const std::string& iniFile, const std::string& povFile);

// False after one error box when a figure's name would lead the export out of
// its folder (a clip named ".."); nothing is written then.
bool CheckFigureNames(const std::vector<const Skeleton*>& figures);

// False after one error box when the export's own names would meet or the
// folders it needs cannot be made: the main include, settings or scene file
// named like a figure's folder or like "out", or a file (not a folder) where a
// figure's folder or "out" must go, or an "out" that POV-Ray could not write
// its images into. Nothing is written then.
bool CheckExportLayout(const std::string& dir, const std::string& file, const std::string& iniFile,
                       const std::string& povFile, const std::vector<ExportFigure>& figures);

// False after one error box when a figure's clip needs more frames than
// POV-Ray can number, frames 0 to 999999; nothing is written then.
bool CheckFrameTotals(const std::vector<const Skeleton*>& figures, double timeStep);

// False after one error box when a figure's frame include files would have
// names longer than a file system takes, 255 bytes: its export name, the
// digits of its frame total and ".inc". POV-Ray renders every shorter name.
// Nothing is written then.
bool CheckFrameFileNames(const std::vector<ExportFigure>& figures, double timeStep);

// One directory level per figure (under its export name) and "out" below `dir`,
// adding those it created to `created`, in order; a folder that is there
// already will do. False when one cannot be made: `beforeError` runs, then one
// error box names the folder and the cause.
bool CreateExportDirectories(const std::string& dir, const std::vector<ExportFigure>& figures,
                             std::vector<std::string>& created,
                             const std::function<void()>& beforeError = {});

// The main include file dir/file: one blob per figure, in the order given.
bool WriteMainInclude(const std::string& dir, const std::string& file, const std::string& iniFile,
                      double timeStep, bool cycle, const std::vector<ExportFigure>& figures,
                      const std::function<void()>& beforeError = {}, StagedFiles* staged = nullptr);

// The animation settings file dir/iniFile. `anyFigure` tells an export without
// figures (last frame -1) from one whose longest clip is shorter than one step.
bool WriteIniFile(const std::string& dir, const std::string& iniFile, const std::string& povFile,
                  double endTime, double timeStep, bool anyFigure,
                  const std::function<void()>& beforeError = {}, StagedFiles* staged = nullptr);

// The path of a figure's frame include file for `frame`: in dir/<export name>/.
std::string FrameFilePath(const std::string& dir, const ExportFigure& figure, int frame,
                          double timeStep);

// The files of one export frame: the frame include file of every figure whose
// clip the time t has not passed, in dir/<export name>/. When one cannot be written, or
// a figure's pose holds a point that is not a finite number (that figure's file
// is then not created), `beforeError` runs, then the error box shows, the later
// figures get no file and the result is false.
bool WriteFrameIncludeFiles(const std::string& dir, const std::string& mainFile,
                            const std::vector<ExportFigure>& figures, int frame, double t,
                            double timeStep, const std::function<void()>& beforeError = {},
                            StagedFiles* staged = nullptr);
