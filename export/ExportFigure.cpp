#include "export/ExportFigure.h"

#include <set>

#include "model/Skeleton.h"

ExportFigure::ExportFigure(const Skeleton& figure_) : figure(&figure_), name(figure_.name) {}

ExportFigure::ExportFigure(const Skeleton& figure_, std::string name_)
    : figure(&figure_), name(std::move(name_)) {}

std::vector<ExportFigure> NameExportFigures(const std::vector<const Skeleton*>& figures) {
    // Every own name is reserved from the start, so that a later figure keeps
    // its name even when a suffixed one would have matched it.
    std::set<std::string> reserved;
    for (const Skeleton* figure : figures) reserved.insert(figure->name);
    std::set<std::string> given;
    std::vector<ExportFigure> named;
    for (const Skeleton* figure : figures) {
        std::string name = figure->name;
        if (given.count(name) > 0) {
            int suffix = 2;
            do {
                name = figure->name + "_" + std::to_string(suffix++);
            } while (reserved.count(name) > 0 || given.count(name) > 0);
        }
        given.insert(name);
        named.emplace_back(*figure, name);
    }
    return named;
}
