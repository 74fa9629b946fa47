#pragma once

#include <sys/resource.h>

#include <csignal>

// While it lives, files may grow to `bytes`: a write beyond fails with EFBIG as
// on a full disk, for root too, and leaves a file cut short.
class FileSizeLimit {
public:
    // Whether the limit ignores the signal that a write beyond it sends, or
    // leaves it as the program set it, which then must not end the process.
    enum class Signal { Ignored, AsSet };

    explicit FileSizeLimit(rlim_t bytes, Signal signal = Signal::Ignored) {
        getrlimit(RLIMIT_FSIZE, &saved);
        // The write fails instead of the signal ending the process.
        savedHandler = std::signal(SIGXFSZ, signal == Signal::Ignored ? SIG_IGN : SIG_DFL);
        if (signal == Signal::AsSet) std::signal(SIGXFSZ, savedHandler);
        rlimit limit = saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, savedHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved{};
    void (*savedHandler)(int) = SIG_DFL;
};
