#pragma once
// An advisory lock file (flock) that processes take turns on. A holder that
// is stopped (SIGSTOP, a debugger) or gone counts as gone: its lock file is
// moved aside and a fresh one taken. The passed-by holder learns of it through
// `stillHeld()` before it commits anything, so its late write never lands
// over the newer one; what it prepared before it stopped is removed by the
// one that passed it (`passedBy`).

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>

namespace qv {

class FileLock {
public:
    // Waits at most `limit` for a running holder; zero tries once.
    FileLock(std::filesystem::path lockFile, std::chrono::milliseconds limit);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool held() const { return held_; }
    // Why it is not held: EWOULDBLOCK while a running process keeps it, or
    // the error that kept the lock file from opening (a read-only folder).
    int error() const { return error_; }
    // Whether the file at the lock's path is still the one locked here: false
    // once another process passed us by while we were stopped.
    bool stillHeld() const;
    // The stopped or gone holder passed by to take the lock, if any.
    std::optional<pid_t> passedBy() const { return passedBy_; }

private:
    std::filesystem::path path_;
    int fd_ = -1;
    bool held_ = false;
    int error_ = 0;
    std::optional<pid_t> passedBy_;
};

}  // namespace qv
