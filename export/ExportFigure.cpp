#include "export/ExportFigure.h"

#include <set>

#include "model/Skeleton.h"

ExportFigure::ExportFigure(const Skeleton& figure_) : figure(&figure_), name(figure_.name) {}

ExportFigure::ExportFigure(const Skeleton& figure_, std::string name_)
    : figure(&figure_), name(std::move(name_)) {}

std::string CaseFolded(std::string name) {
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return name;
}

std::vector<ExportFigure> NameExportFigures(const std::vector<const Skeleton*>& figures) {
    // Every own name is reserved from the start, so that a later figure keeps
    // its name even when a suffixed one would have matched it. Names are
    // compared with their case folded, so that no two folders meet on a file
    // system that ignores case.
    std::set<std::string> reserved;
    for (const Skeleton* figure : figures) reserved.insert(CaseFolded(figure->name));
    std::set<std::string> given;
    std::vector<ExportFigure> named;
    for (const Skeleton* figure : figures) {
        std::string name = figure->name;
        std::string folded = CaseFolded(name);
        if (given.count(folded) > 0) {
            int suffix = 2;
            do {
                name = figure->name + "_" + std::to_string(suffix++);
                folded = CaseFolded(name);
            } while (reserved.count(folded) > 0 || given.count(folded) > 0);
        }
        given.insert(folded);
        named.emplace_back(*figure, name);
    }
    return named;
}
