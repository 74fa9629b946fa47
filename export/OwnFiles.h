#pragma once

#include <string>
#include <vector>

#include "export/ExportFigure.h"

// False after one error box when two files of the export to the main include
// file dir/file would be one file, so that one would be written over by the
// other: the main include or settings file with a figure's frame include file
// (a clip named ".bvh" keeps its frames in the export folder itself, "05.inc"),
// two figures' frame include files in one folder (a figure's folder that is a
// link to another's), or any two of them where one is a link to the other or
// both are links to one file. Each file is resolved as its write will resolve
// it (see WriteTarget.h): a link whose target is not there yet leads to where
// the export would make it. Names are compared with their case folded, as the
// figures' folders are. Also false after one error box when the export folder,
// a figure's folder or a file of the export is reached through a link that
// another user made in a shared folder, which is not followed. Nothing is
// written then.
bool CheckOwnFilesApart(const std::string& dir, const std::string& file, const std::string& iniFile,
                        const std::vector<ExportFigure>& figures, double timeStep);
