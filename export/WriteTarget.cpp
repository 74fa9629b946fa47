#include "export/WriteTarget.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <vector>

#include "export/StagedFiles.h"

namespace {

// The most links the system follows on one path before it calls it a loop.
constexpr int kMostLinksFollowed = 40;

// Whether a link with the owner `linkOwner` in the folder `folder` is followed:
// not in a folder that is sticky and writable by all, unless the link is the
// user's or the folder owner's.
bool MayFollow(uid_t linkOwner, const std::string& folder) {
    if (linkOwner == geteuid()) return true;
    struct stat st;
    if (stat(folder.c_str(), &st) != 0) return true;
    const mode_t shared = S_ISVTX | S_IWOTH;
    return (st.st_mode & shared) != shared || st.st_uid == linkOwner;
}

// The components of `path` onto `pending`, the first one last, so that they are
// taken from its back in order.
void PushComponents(const std::string& path, std::vector<std::string>& pending) {
    std::vector<std::string> components;
    for (size_t at = 0; at <= path.size();) {
        const size_t slash = std::min(path.find('/', at), path.size());
        if (slash > at) components.push_back(path.substr(at, slash - at));
        at = slash + 1;
    }
    pending.insert(pending.end(), components.rbegin(), components.rend());
}

// The folder above the resolved path `path` ("" is the root).
void DropLast(std::string& path) { path.erase(std::min(path.rfind('/'), path.size())); }

WriteTarget Unresolved(int error, const std::string& cause) {
    WriteTarget target;
    target.error = error;
    target.cause = cause;
    return target;
}

}  // namespace

WriteTarget ResolveWriteTarget(const std::string& path) {
    // Resolved so far, without its leading "/": "" is the root.
    std::string resolved;
    if (path.empty() || path[0] != '/') {
        char here[PATH_MAX];
        if (!getcwd(here, sizeof here)) return Unresolved(errno, WriteFailureCause(errno));
        resolved = here;
        if (resolved == "/") resolved.clear();
    }
    std::vector<std::string> pending;
    PushComponents(path, pending);
    int linksFollowed = 0;
    // Once a name is missing, what follows it is taken as written.
    bool missing = false;
    while (!pending.empty()) {
        const std::string component = pending.back();
        pending.pop_back();
        if (component == ".") continue;
        if (component == "..") {
            DropLast(resolved);
            continue;
        }
        const std::string next = resolved + "/" + component;
        struct stat st;
        if (missing || lstat(next.c_str(), &st) != 0) {
            if (!missing && errno != ENOENT) return Unresolved(errno, WriteFailureCause(errno));
            missing = true;
            resolved = next;
            continue;
        }
        if (S_ISLNK(st.st_mode)) {
            if (++linksFollowed > kMostLinksFollowed)
                return Unresolved(ELOOP, WriteFailureCause(ELOOP));
            const std::string folder = resolved.empty() ? "/" : resolved;
            if (!MayFollow(st.st_uid, folder)) {
                WriteTarget refused =
                    Unresolved(EACCES, WriteFailureCause(EACCES) + ": the link " + next +
                                           " that another user made in the shared folder " +
                                           folder + " is not followed");
                refused.refusedLink = true;
                return refused;
            }
            std::string target(static_cast<size_t>(st.st_size > 0 ? st.st_size : PATH_MAX), '\0');
            const ssize_t length = readlink(next.c_str(), target.data(), target.size());
            if (length < 0) return Unresolved(errno, WriteFailureCause(errno));
            target.resize(static_cast<size_t>(length));
            if (!target.empty() && target[0] == '/') resolved.clear();
            PushComponents(target, pending);
            continue;
        }
        if (!S_ISDIR(st.st_mode) && !pending.empty())
            return Unresolved(ENOTDIR, WriteFailureCause(ENOTDIR));
        resolved = next;
    }
    WriteTarget target;
    target.path = resolved.empty() ? "/" : resolved;
    target.exists = !missing;
    return target;
}
