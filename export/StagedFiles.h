#pragma once

#include <string>
#include <vector>

// Files written whole under temporary names in their own folders, that take
// their names only when committed: a rename within one folder replaces a file
// at once, so a reader, and a failed export, sees the earlier file or the new
// one, never half of one. What was not committed is removed again.
//
// Where a name is a link to a file, that file is replaced and the link stays,
// as writing through the link would have done (see WriteTarget.h for the links
// that are followed). A name that is a folder, or
// anything else that is not a file (a device, a pipe, a link to nothing), is
// refused: nothing can be written there whole. So is a file that the user may
// not write (its mode, its owner, another user's file in a sticky folder), which
// a rename would replace all the same.
class StagedFiles {
public:
    StagedFiles() = default;
    ~StagedFiles() { DiscardAll(); }
    StagedFiles(StagedFiles&& other) noexcept;
    StagedFiles& operator=(StagedFiles&& other) noexcept;
    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;

    // Writes `text` to a new temporary file beside `path`, for `path`. False,
    // with FailedPath() and FailureCause() set and nothing left behind, when the
    // file cannot be written whole or the one there may not be replaced.
    bool Stage(const std::string& path, const std::string& text);
    // Renames the staged files over their names, in the order staged. On a
    // failure the files not yet renamed are removed, and the result is false.
    bool CommitAll();
    // Removes every staged file that is not committed.
    void DiscardAll();

    // Whether CommitAll has renamed any file over its name.
    bool AnyCommitted() const { return anyCommitted; }
    // The name that the last failure was for, and why it failed, as a user
    // reads it: "no space is left on the disk".
    const std::string& FailedPath() const { return failedPath; }
    const std::string& FailureCause() const { return failureCause; }

private:
    struct Staged {
        std::string temporary;
        // The file the temporary one replaces: the name, or the file its link
        // leads to.
        std::string target;
        // The name as given, which error messages use.
        std::string path;
    };
    bool Fail(const std::string& path, const std::string& cause);

    std::vector<Staged> staged;
    bool anyCommitted = false;
    std::string failedPath;
    std::string failureCause;
};

// Why creating or writing a file or folder failed, for the error number the
// system gave: "no space is left on the disk", "permission denied", ...
std::string WriteFailureCause(int error);

// The folder of `path`, "." for a bare name.
std::string FolderOf(const std::string& path);
