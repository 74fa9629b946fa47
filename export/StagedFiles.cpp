#include "export/StagedFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "export/WriteTarget.h"

namespace {

// The permissions of a new file before the user's umask takes some away.
constexpr mode_t kNewFileMode = 0666;
// The permission bits of a mode, which a replaced file passes on.
constexpr mode_t kPermissionBits = 07777;
// Temporary names tried in one folder before giving up: others may be taken by
// another export writing there at the same time.
constexpr int kTemporaryNameTries = 1000;

const char* const kNotAFileCause =
    "something that is not a file (a device, a pipe or a link that leads nowhere) is in the way";

// Writes all of `text` to `fd`; false with errno set when a write fails.
bool WriteAll(int fd, const std::string& text) {
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t written = write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

// Why the user may not replace the file `target` (whose status is `st`), as an
// error number; 0 when they may. A rename needs only its folder to be
// writable, so it would replace a file that the user protected: a file is
// replaced only where it could be written, as its mode, owner and access list
// say (root may write any). In a sticky folder such as /tmp a rename over
// another user's file fails, and is refused before any file takes its name.
int ReplaceRefusal(const std::string& target, const struct stat& st) {
    const int fd = open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return errno;
    close(fd);
    const uid_t user = geteuid();
    if (st.st_uid == user || user == 0) return 0;
    struct stat folder;
    if (stat(FolderOf(target).c_str(), &folder) != 0) return errno;
    if ((folder.st_mode & S_ISVTX) != 0 && folder.st_uid != user) return EPERM;
    return 0;
}

}  // namespace

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string WriteFailureCause(int error) {
    switch (error) {
        case ENOSPC:
            return "no space is left on the disk";
        case EDQUOT:
            return "the disk quota is used up";
        case EFBIG:
            return "the file would be larger than the system allows";
        case EACCES:
        case EPERM:
            return "permission denied";
        case EROFS:
            return "the disk is read-only";
        case EISDIR:
            return "a folder of that name is in the way";
        case ENOTDIR:
            return "a file stands where a folder of its path must be";
        case ENOENT:
            return "its folder does not exist";
        case ENAMETOOLONG:
            return "the name is too long";
        case ELOOP:
            return "links on its path lead round in a loop";
        default:
            return std::strerror(error);
    }
}

StagedFiles::StagedFiles(StagedFiles&& other) noexcept
    : staged(std::move(other.staged)),
      anyCommitted(other.anyCommitted),
      failedPath(std::move(other.failedPath)),
      failureCause(std::move(other.failureCause)) {
    other.staged.clear();
}

StagedFiles& StagedFiles::operator=(StagedFiles&& other) noexcept {
    if (this != &other) {
        DiscardAll();
        staged = std::move(other.staged);
        other.staged.clear();
        anyCommitted = other.anyCommitted;
        failedPath = std::move(other.failedPath);
        failureCause = std::move(other.failureCause);
    }
    return *this;
}

bool StagedFiles::Fail(const std::string& path, const std::string& cause) {
    failedPath = path;
    failureCause = cause;
    return false;
}

bool StagedFiles::Stage(const std::string& path, const std::string& text) {
    // What the name is now decides where the new file goes and what it may
    // replace.
    std::string target = path;
    mode_t mode = kNewFileMode;
    bool replaces = false;
    struct stat st;
    if (lstat(path.c_str(), &st) == 0) {
        if (S_ISLNK(st.st_mode)) {
            // A link that leads nowhere is in the way; a folder on its way that
            // may not be entered, a loop of links, a name too long or another
            // user's link in a shared folder is its own cause.
            const WriteTarget resolved = ResolveWriteTarget(path);
            if (resolved.error != 0) return Fail(path, resolved.cause);
            target = resolved.path;
            if (!resolved.exists) return Fail(path, kNotAFileCause);
            if (stat(target.c_str(), &st) != 0) return Fail(path, WriteFailureCause(errno));
        }
        if (S_ISDIR(st.st_mode)) return Fail(path, WriteFailureCause(EISDIR));
        if (!S_ISREG(st.st_mode)) return Fail(path, kNotAFileCause);
        const int refused = ReplaceRefusal(target, st);
        if (refused != 0) return Fail(path, WriteFailureCause(refused));
        mode = st.st_mode & kPermissionBits;
        replaces = true;
    } else if (errno != ENOENT) {
        return Fail(path, WriteFailureCause(errno));
    }

    const std::string prefix = FolderOf(target) + "/.kelvora2-" + std::to_string(getpid()) + "-";
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < kTemporaryNameTries; ++attempt) {
        temporary = prefix + std::to_string(staged.size() + attempt) + ".tmp";
        fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
        if (fd < 0 && errno != EEXIST) return Fail(path, WriteFailureCause(errno));
    }
    if (fd < 0) return Fail(path, WriteFailureCause(EEXIST));
    // A replaced file keeps who may read and write it; where the file system
    // has no permissions, the new file has what it has.
    if (replaces) fchmod(fd, mode);
    const bool written = WriteAll(fd, text);
    const int writeError = errno;
    // A full disk may show only when the data reaches it, at the close.
    const bool closed = close(fd) == 0;
    const int closeError = errno;
    if (!written || !closed) {
        unlink(temporary.c_str());
        return Fail(path, WriteFailureCause(!written ? writeError : closeError));
    }
    staged.push_back({temporary, target, path});
    return true;
}

bool StagedFiles::CommitAll() {
    for (size_t i = 0; i < staged.size(); ++i) {
        if (rename(staged[i].temporary.c_str(), staged[i].target.c_str()) != 0) {
            Fail(staged[i].path, WriteFailureCause(errno));
            staged.erase(staged.begin(), staged.begin() + static_cast<std::ptrdiff_t>(i));
            DiscardAll();
            return false;
        }
        anyCommitted = true;
    }
    staged.clear();
    return true;
}

void StagedFiles::DiscardAll() {
    for (const Staged& file : staged) unlink(file.temporary.c_str());
    staged.clear();
}
