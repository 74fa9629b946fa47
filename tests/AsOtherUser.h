#pragma once

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <string>

// Runs `body` in a child process as a user to whom file modes apply, and
// returns what it returned. Root passes every mode, so a test that runs as root
// gives the child up to the user "nobody"; any other user runs it as itself.
// Without an answer (the user cannot be taken up, the child died) the result
// is empty and `why` says why. Whatever the child writes must be reachable by
// that user: folders open to all.
inline std::optional<std::string> RunAsUserOtherThanRoot(const std::function<std::string()>& body,
                                                         std::string& why) {
    uid_t uid = 0;
    gid_t gid = 0;
    if (geteuid() == 0) {
        const passwd* nobody = getpwnam("nobody");
        if (!nobody) {
            why = "there is no user \"nobody\" to run as";
            return std::nullopt;
        }
        uid = nobody->pw_uid;
        gid = nobody->pw_gid;
    }
    int fds[2];
    if (pipe(fds) != 0) {
        why = std::string("no pipe: ") + std::strerror(errno);
        return std::nullopt;
    }
    const pid_t child = fork();
    if (child < 0) {
        why = std::string("no child process: ") + std::strerror(errno);
        return std::nullopt;
    }
    // The exit code of a child that could not become the other user.
    constexpr int kCannotSwitch = 3;
    if (child == 0) {
        close(fds[0]);
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0 || geteuid() == 0))
            _exit(kCannotSwitch);
        const std::string answer = body();
        for (size_t at = 0; at < answer.size();) {
            const ssize_t n = write(fds[1], answer.data() + at, answer.size() - at);
            if (n <= 0) _exit(1);
            at += static_cast<size_t>(n);
        }
        _exit(0);
    }
    close(fds[1]);
    std::string answer;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        answer.append(buffer, static_cast<size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return answer;
    why = WIFEXITED(status) && WEXITSTATUS(status) == kCannotSwitch
              ? "root cannot give itself up to the user \"nobody\" here"
              : "the child process failed";
    return std::nullopt;
}
