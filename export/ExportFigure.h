#pragma once

#include <string>
#include <vector>

class Skeleton;

// A figure as an export writes it: the figure, and the name that its folder,
// its frame include files, its blob and their comments carry. That is the
// figure's own name unless an earlier figure of the same export has it already;
// the figure itself keeps its name either way.
struct ExportFigure {
    // The figure under its own name.
    explicit ExportFigure(const Skeleton& figure_);
    ExportFigure(const Skeleton& figure_, std::string name_);

    const Skeleton* figure;
    std::string name;
};

// The name as a file system that ignores case sees it: ASCII letters in lower
// case (vfat and exFAT take "Walk" and "walk" for one folder). Other bytes stay:
// POV-Ray 3.7 does not open files of non-ASCII names anyway, and file systems
// fold those letters each by their own table.
std::string CaseFolded(std::string name);

// The figures of one export, in order, under names that keep their files apart:
// a figure keeps its own name unless an earlier one has it, and then gets the
// name with "_2" added, or "_3", ..., the first that no other figure of the
// export is named and no earlier one got. Names that differ only in the case of
// ASCII letters count as one, as on a file system that ignores case ("Walk" and
// "walk" become "Walk" and "walk_2").
std::vector<ExportFigure> NameExportFigures(const std::vector<const Skeleton*>& figures);
