#include "export/OwnFiles.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "export/PovExport.h"
#include "export/PovExportDetail.h"
#include "export/StagedFiles.h"
#include "model/ErrorReporting.h"
#include "model/Motion.h"
#include "model/Skeleton.h"

namespace {

// A folder as the file system knows it, by whatever path it is reached.
struct FolderKey {
    dev_t device;
    ino_t inode;
    bool operator==(const FolderKey& other) const {
        return device == other.device && inode == other.inode;
    }
};

std::optional<FolderKey> KeyOf(const std::string& folder) {
    struct stat st;
    if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
    return FolderKey{st.st_dev, st.st_ino};
}

// The files an export writes, by the folder they lie in and their names there.
class OwnFileNames {
public:
    OwnFileNames(const std::string& dir, const FolderKey& dirKey, const std::string& file,
                 const std::string& iniFile, const std::vector<ExportFigure>& figures, double step)
        : exportFolder(dirKey), timeStep(step) {
        mainFiles.push_back({CaseFolded(file), "the main include file"});
        mainFiles.push_back({CaseFolded(iniFile), "its animation settings file " + iniFile});
        for (const ExportFigure& figure : figures) {
            // A folder that is not there yet is made new, and holds nothing.
            const std::optional<FolderKey> key = KeyOf(dir + "/" + figure.name);
            if (!key) continue;
            const int total = FigureFrameTotal(figure.figure->motion->duration, step);
            const size_t digits = FrameFileName(figure, 0, step).size() - figure.name.size() -
                                  kFrameExtension.size();
            frameFiles.push_back({*key, &figure, CaseFolded(figure.name), digits, total});
        }
        folders.push_back({dir, exportFolder});
        for (const FrameFiles& frames : frameFiles) {
            const bool known = std::any_of(folders.begin(), folders.end(),
                                           [&](const Folder& f) { return f.key == frames.folder; });
            if (!known) folders.push_back({dir + "/" + frames.figure->name, frames.folder});
        }
    }

    // What the file `name` in `folder` is to the export, as the user knows it:
    // "the main include file", "the frame include file walk/walk05.inc of the
    // figure "walk"", ...; none, one, or more when two of its files meet there.
    std::vector<std::string> RolesOf(const FolderKey& folder, const std::string& name) const {
        std::vector<std::string> roles;
        const std::string folded = CaseFolded(name);
        // The main include and settings files' own names are kept apart as
        // written, before.
        if (folder == exportFolder) {
            for (const MainFile& main : mainFiles) {
                if (folded != main.foldedName) continue;
                roles.push_back(main.role);
                break;
            }
        }
        for (const FrameFiles& frames : frameFiles) {
            if (!(folder == frames.folder)) continue;
            const int frame = FrameOf(frames, folded);
            if (frame < 0) continue;
            const ExportFigure& figure = *frames.figure;
            const std::string place = figure.name.empty() ? "" : figure.name + "/";
            roles.push_back("the frame include file " + place +
                            FrameFileName(figure, frame, timeStep) + " of the figure \"" +
                            figure.figure->name + "\"");
        }
        return roles;
    }

    // The folders that may hold the export's files, each once, with a path to it.
    struct Folder {
        std::string path;
        FolderKey key;
    };
    std::vector<Folder> folders;

private:
    struct MainFile {
        std::string foldedName;
        std::string role;
    };
    struct FrameFiles {
        FolderKey folder;
        const ExportFigure* figure;
        std::string foldedPrefix;
        size_t digits;
        int total;
    };

    // The frame whose file of `frames` is named `folded`, -1 for none.
    static int FrameOf(const FrameFiles& frames, const std::string& folded) {
        const size_t extension = kFrameExtension.size();
        if (folded.size() != frames.foldedPrefix.size() + frames.digits + extension ||
            folded.compare(0, frames.foldedPrefix.size(), frames.foldedPrefix) != 0 ||
            folded.compare(folded.size() - extension, extension, kFrameExtension) != 0)
            return -1;
        long frame = 0;
        for (size_t i = frames.foldedPrefix.size(); i < folded.size() - extension; ++i) {
            if (folded[i] < '0' || folded[i] > '9') return -1;
            frame = frame * 10 + (folded[i] - '0');
        }
        return frame < frames.total ? static_cast<int>(frame) : -1;
    }

    FolderKey exportFolder;
    double timeStep;
    std::vector<MainFile> mainFiles;
    std::vector<FrameFiles> frameFiles;
};

std::string ClashText(const std::string& path, const std::string& one, const std::string& other,
                      const std::string& where) {
    return "Unable to export to " + path + ": " + one + " and " + other + " would be one file, " +
           where;
}

bool Refuse(const std::string& message) {
    ShowError(message);
    return false;
}

}  // namespace

bool CheckOwnFilesApart(const std::string& dir, const std::string& file, const std::string& iniFile,
                        const std::vector<ExportFigure>& figures, double timeStep) {
    const std::optional<FolderKey> dirKey = KeyOf(dir);
    // A missing export folder is the writers' to report.
    if (!dirKey) return true;
    const OwnFileNames own(dir, *dirKey, file, iniFile, figures, timeStep);
    const std::string path = dir + "/" + file;
    // By their names alone, whether there or not.
    for (const std::string& name : {file, iniFile}) {
        const std::vector<std::string> roles = own.RolesOf(*dirKey, name);
        if (roles.size() > 1) return Refuse(ClashText(path, roles[0], roles[1], dir + "/" + name));
    }
    // Through links that are there: a file of the export that leads to another.
    for (const OwnFileNames::Folder& folder : own.folders) {
        DIR* listing = opendir(folder.path.c_str());
        if (!listing) continue;
        std::string clash;
        while (const dirent* entry = readdir(listing)) {
            if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN) continue;
            const std::vector<std::string> roles = own.RolesOf(folder.key, entry->d_name);
            if (roles.empty()) continue;
            const std::string link = folder.path + "/" + entry->d_name;
            struct stat st;
            if (lstat(link.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) continue;
            // One that leads nowhere is refused when its file is written.
            const std::string target = ResolvedPath(link);
            if (target.empty()) continue;
            const std::optional<FolderKey> targetFolder = KeyOf(FolderOf(target));
            if (!targetFolder) continue;
            const std::vector<std::string> targetRoles =
                own.RolesOf(*targetFolder, target.substr(target.rfind('/') + 1));
            if (targetRoles.empty()) continue;
            clash = ClashText(path, roles[0], targetRoles[0], target);
            break;
        }
        closedir(listing);
        if (!clash.empty()) return Refuse(clash);
    }
    return true;
}
