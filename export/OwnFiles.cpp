#include "export/OwnFiles.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <tuple>

#include "export/PovExport.h"
#include "export/PovExportDetail.h"
#include "export/StagedFiles.h"
#include "export/WriteTarget.h"
#include "model/ErrorReporting.h"
#include "model/Motion.h"
#include "model/Skeleton.h"

namespace {

// A folder as the file system knows it, by whatever path it is reached: by
// device and inode where it is there, by its resolved path where the export
// has yet to make it.
struct FolderKey {
    dev_t device = 0;
    ino_t inode = 0;
    std::string missingPath;

    bool operator<(const FolderKey& other) const {
        return std::tie(device, inode, missingPath) <
               std::tie(other.device, other.inode, other.missingPath);
    }
    bool operator==(const FolderKey& other) const { return !(*this < other) && !(other < *this); }
};

// The key of the folder at the resolved path `folder`.
FolderKey KeyOf(const std::string& folder) {
    struct stat st;
    if (stat(folder.c_str(), &st) != 0) return {0, 0, folder};
    return {st.st_dev, st.st_ino, ""};
}

// The last component of a resolved path, and the folder before it.
std::string NameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// The files an export writes, by the folder they lie in and their names there.
class OwnFileNames {
public:
    // A figure's frame include files: in `folder`, reached at `resolvedFolder`.
    struct FrameFiles {
        FolderKey folder;
        std::string resolvedFolder;
        const ExportFigure* figure;
        std::string foldedPrefix;
        size_t digits;
        int total;
    };

    OwnFileNames(const FolderKey& dirKey, const std::string& file, const std::string& iniFile,
                 double step)
        : exportFolder(dirKey), timeStep(step) {
        mainFiles.push_back({CaseFolded(file), "the main include file"});
        mainFiles.push_back({CaseFolded(iniFile), "its animation settings file " + iniFile});
    }

    void AddFigure(const ExportFigure& figure, const WriteTarget& folder) {
        const int total = FigureFrameTotal(figure.figure->motion->duration, timeStep);
        const size_t digits =
            FrameFileName(figure, 0, timeStep).size() - figure.name.size() - kFrameExtension.size();
        frameFiles.push_back(
            {KeyOf(folder.path), folder.path, &figure, CaseFolded(figure.name), digits, total});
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
            if (frame >= 0) roles.push_back(FrameRole(*frames.figure, frame));
        }
        return roles;
    }

    // Two figures whose frame include files share a folder and, for one frame
    // each, a name; their roles and the file where they meet.
    std::optional<std::array<std::string, 3>> SharedFrameFile() const {
        for (size_t i = 0; i < frameFiles.size(); ++i) {
            for (size_t j = i + 1; j < frameFiles.size(); ++j) {
                if (!(frameFiles[i].folder == frameFiles[j].folder)) continue;
                const auto frames = FirstSharedName(frameFiles[i], frameFiles[j]);
                if (!frames) continue;
                const ExportFigure& one = *frameFiles[i].figure;
                const ExportFigure& other = *frameFiles[j].figure;
                return std::array<std::string, 3>{FrameRole(one, frames->first),
                                                  FrameRole(other, frames->second),
                                                  frameFiles[i].resolvedFolder + "/" +
                                                      FrameFileName(one, frames->first, timeStep)};
            }
        }
        return std::nullopt;
    }

    const std::vector<FrameFiles>& Figures() const { return frameFiles; }

private:
    struct MainFile {
        std::string foldedName;
        std::string role;
    };

    std::string FrameRole(const ExportFigure& figure, int frame) const {
        const std::string place = figure.name.empty() ? "" : figure.name + "/";
        return "the frame include file " + place + FrameFileName(figure, frame, timeStep) +
               " of the figure \"" + figure.figure->name + "\"";
    }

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

    // The first frames of `a` and `b` whose files have one name. Names are the
    // prefix and the frame in a fixed number of digits, so they can meet only
    // where one prefix is the other followed by digits: "a" with 3 digits and
    // "a1" with 2 meet at a100 when "a" has a frame 100.
    static std::optional<std::pair<int, int>> FirstSharedName(const FrameFiles& a,
                                                              const FrameFiles& b) {
        const bool aShorter = a.foldedPrefix.size() <= b.foldedPrefix.size();
        const FrameFiles& shorter = aShorter ? a : b;
        const FrameFiles& longer = aShorter ? b : a;
        if (shorter.foldedPrefix.size() + shorter.digits !=
                longer.foldedPrefix.size() + longer.digits ||
            longer.foldedPrefix.compare(0, shorter.foldedPrefix.size(), shorter.foldedPrefix) != 0)
            return std::nullopt;
        // The longer prefix's own digits lead the shorter one's frame number,
        // and the longer one's frame 0 fills the rest with zeros.
        long frame = 0;
        for (size_t i = shorter.foldedPrefix.size(); i < longer.foldedPrefix.size(); ++i) {
            const char c = longer.foldedPrefix[i];
            if (c < '0' || c > '9') return std::nullopt;
            frame = frame * 10 + (c - '0');
            if (frame >= shorter.total) return std::nullopt;
        }
        for (size_t i = 0; i < longer.digits; ++i) {
            frame *= 10;
            if (frame >= shorter.total) return std::nullopt;
        }
        const int shorterFrame = static_cast<int>(frame);
        return aShorter ? std::make_pair(shorterFrame, 0) : std::make_pair(0, shorterFrame);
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
    const std::string path = dir + "/" + file;
    const WriteTarget exportFolder = ResolveWriteTarget(dir);
    if (exportFolder.refusedLink) return Refuse(CreateFileErrorText(path, exportFolder.cause));
    // A missing export folder, or one that cannot be reached, is the writers' to
    // report.
    if (exportFolder.error != 0 || !exportFolder.exists) return true;
    const FolderKey dirKey = KeyOf(exportFolder.path);
    OwnFileNames own(dirKey, file, iniFile, timeStep);
    // The folders that may hold the export's files now, each once, the export
    // folder first.
    std::vector<std::pair<FolderKey, std::string>> folders{{dirKey, exportFolder.path}};
    for (const ExportFigure& figure : figures) {
        const std::string folder = figure.name.empty() ? dir : dir + "/" + figure.name;
        const WriteTarget resolved = ResolveWriteTarget(folder);
        if (resolved.refusedLink)
            return Refuse("Unable to create folder " + folder + ": " + resolved.cause);
        if (resolved.error != 0) continue;
        own.AddFigure(figure, resolved);
        const FolderKey key = KeyOf(resolved.path);
        const bool known = std::any_of(folders.begin(), folders.end(),
                                       [&](const auto& listed) { return listed.first == key; });
        if (resolved.exists && !known) folders.emplace_back(key, resolved.path);
    }

    // By their names alone, whether there or not.
    for (const std::string& name : {file, iniFile}) {
        const std::vector<std::string> roles = own.RolesOf(dirKey, name);
        if (roles.size() > 1) return Refuse(ClashText(path, roles[0], roles[1], dir + "/" + name));
    }
    if (const auto shared = own.SharedFrameFile())
        return Refuse(ClashText(path, (*shared)[0], (*shared)[1], (*shared)[2]));

    // Through links: every file of the export that is a link leads where its
    // write will go, also where nothing is yet. None may lead to another file
    // of the export, nor two of them to one file.
    std::map<std::pair<FolderKey, std::string>, std::string> linkTargets;
    for (const auto& [key, folder] : folders) {
        DIR* listing = opendir(folder.c_str());
        if (!listing) continue;
        std::string refusal;
        while (const dirent* entry = readdir(listing)) {
            if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN) continue;
            const std::vector<std::string> roles = own.RolesOf(key, entry->d_name);
            if (roles.empty()) continue;
            const std::string link = folder + "/" + entry->d_name;
            struct stat st;
            if (lstat(link.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) continue;
            const WriteTarget target = ResolveWriteTarget(link);
            if (target.refusedLink) {
                refusal = CreateFileErrorText(link, target.cause);
                break;
            }
            // One that cannot be followed is refused when its file is written.
            if (target.error != 0) continue;
            const FolderKey targetFolder = KeyOf(FolderOf(target.path));
            const std::string targetName = NameOf(target.path);
            const std::vector<std::string> targetRoles = own.RolesOf(targetFolder, targetName);
            if (!targetRoles.empty()) {
                refusal = ClashText(path, roles[0], targetRoles[0], target.path);
                break;
            }
            const auto [earlier, first] =
                linkTargets.emplace(std::make_pair(targetFolder, CaseFolded(targetName)), roles[0]);
            if (!first) {
                refusal = ClashText(path, earlier->second, roles[0], target.path);
                break;
            }
        }
        closedir(listing);
        if (!refusal.empty()) return Refuse(refusal);
    }
    return true;
}
