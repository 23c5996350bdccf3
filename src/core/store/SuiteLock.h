#pragma once
// The advisory lock beside a preferences file, held across one
// read-modify-write so that processes take turns. The wait is short and
// bounded: a holder that is stopped (SIGSTOP, a debugger) or that keeps the
// lock past the limit is passed by — the write itself is atomic either way,
// the lock only keeps two writers from dropping each other's keys.

#include <chrono>
#include <filesystem>

namespace qv {

class SuiteLock {
public:
    static constexpr std::chrono::milliseconds kWaitLimit{2000};

    explicit SuiteLock(const std::filesystem::path& suite, std::chrono::milliseconds limit = kWaitLimit);
    ~SuiteLock();
    SuiteLock(const SuiteLock&) = delete;
    SuiteLock& operator=(const SuiteLock&) = delete;

    // Whether the lock is ours; false when it was passed by or could not be
    // opened (a read-only folder).
    bool held() const { return held_; }

private:
    int fd_ = -1;
    bool held_ = false;
};

}  // namespace qv
