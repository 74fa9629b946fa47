#pragma once

#include <string>
#include <vector>

#include "export/ExportFigure.h"

// False after one error box when two files of the export to the main include
// file dir/file would be one file, so that one would be written over by the
// other: the main include or settings file with a figure's frame include file
// (a clip named ".bvh" keeps its frames in the export folder itself, "05.inc"),
// or any two of them where one is a link to the other. Names are compared with
// their case folded, as the figures' folders are. Nothing is written then.
bool CheckOwnFilesApart(const std::string& dir, const std::string& file, const std::string& iniFile,
                        const std::vector<ExportFigure>& figures, double timeStep);
