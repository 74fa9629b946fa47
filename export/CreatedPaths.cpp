/*
 * Records the files and folders an export created and removes them, latest first: only plain
 * files, and only folders that rmdir finds empty.
 */
#include "export/CreatedPaths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

void RemovePlainFile(const std::string& path) {
    struct stat st;
    if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) unlink(path.c_str());
}

void CreatedPaths::NoteFileIfNew(const std::string& path) {
    struct stat st;
    // A path whose lstat fails for any cause other than ENOENT is not recorded, so it is never
    // removed.
    if (lstat(path.c_str(), &st) != 0 && errno == ENOENT) files.push_back(path);
}

void CreatedPaths::RemoveAll() {
    for (auto file = files.rbegin(); file != files.rend(); ++file) RemovePlainFile(*file);
    // A folder that holds anything else than what the export wrote stays.
    for (auto folder = directories.rbegin(); folder != directories.rend(); ++folder)
        rmdir(folder->c_str());
    Forget();
}

void CreatedPaths::Forget() {
    files.clear();
    directories.clear();
}
