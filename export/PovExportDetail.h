#pragma once

#include <iosfwd>
#include <string>

struct ExportFigure;

// The export's internals that its tests reach: the pieces of a frame include
// file and the texts of the export's error boxes. The export itself calls them
// only from its writers in PovExport.cpp.

// The extension of the frame include files' names.
inline const std::string kFrameExtension = ".inc";

// The name of a figure's frame include file for `frame`, without directory.
std::string FrameFileName(const ExportFigure& figure, int frame, double timeStep);
// The seven comment lines that open the frame include file of the figure
// exported as `name`.
void WriteFrameHeader(std::ostream& os, const std::string& name, int frame,
                      const std::string& mainFile);

// "Unable to create file <path>: <cause>", the cause as WriteFailureCause
// words it.
std::string CreateFileErrorText(const std::string& path, const std::string& cause);
// The error of a pose whose points are not all finite numbers.
std::string PoseErrorText(const std::string& figure, int frame);
