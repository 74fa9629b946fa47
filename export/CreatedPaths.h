#pragma once

#include <string>
#include <vector>

// Removes `path` when it names a plain file. A device, a pipe or a link that
// the export wrote through is not the export's to remove.
void RemovePlainFile(const std::string& path);

// The folders and files an export has created, so that an export that fails
// before its first frame is complete can take them away and leave the export
// folder as it found it. Only what was not there before is recorded: a folder
// or file that the export wrote into or over is the user's, and stays.
class CreatedPaths {
public:
    // Records the folder `path`, which the export has just created.
    void NoteDirectory(const std::string& path) { directories.push_back(path); }
    // Records the file `path` when nothing is there yet: call it before the
    // file is created.
    void NoteFileIfNew(const std::string& path);
    // Removes the recorded files that are plain files, then the recorded
    // folders that are empty, the latest first, and forgets them all.
    void RemoveAll();
    // Forgets what was recorded: it stays.
    void Forget();

private:
    std::vector<std::string> files;
    std::vector<std::string> directories;
};
