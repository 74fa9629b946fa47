#pragma once

#include <string>

// Where a write to a path lands once every link on the path is followed, as
// the system follows them when the file is opened or renamed over: a link
// whose target is not there yet leads to the name where its target would be
// made, and a folder that is a link is followed like any other.
//
// A link in a shared folder (sticky and writable by all, as /tmp) is followed
// only when it belongs to the user or to the folder's owner: anyone could have
// put it there to lead a write to a file of the user's. The system refuses
// those links too where it protects links, and rightly whatever it does.
struct WriteTarget {
    // The absolute path with no link on it; "" when it cannot be resolved.
    std::string path;
    // Whether something is at `path` now.
    bool exists = false;
    // Why the path cannot be resolved: an error number (0 when it can), and
    // the cause as a user reads it: "permission denied", ...
    int error = 0;
    std::string cause;
    // Whether the error is another user's link in a shared folder.
    bool refusedLink = false;
};

// The write target of `path`; a relative path is taken from the working folder.
WriteTarget ResolveWriteTarget(const std::string& path);
