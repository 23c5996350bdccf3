#pragma once
// The lock beside a preferences file, held across one read-modify-write so
// that processes take turns. A running holder is waited for, a little: past
// the limit the writer keeps its change in memory and tries again later; it
// never writes without the lock. A stopped or gone holder is passed by (see
// FileLock), and its late write cannot land over ours.

#include <chrono>
#include <filesystem>

#include "core/store/FileLock.h"

namespace qv {

class SuiteLock : public FileLock {
public:
    static constexpr std::chrono::milliseconds kWaitLimit{2000};

    explicit SuiteLock(const std::filesystem::path& suite, std::chrono::milliseconds limit = kWaitLimit)
        : FileLock(lockFileOf(suite), limit) {}

    static std::filesystem::path lockFileOf(std::filesystem::path suite) {
        suite += ".lock";
        return suite;
    }
};

}  // namespace qv
