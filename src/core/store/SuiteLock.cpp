#include "core/store/SuiteLock.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "core/log/Log.h"
#include "core/store/FileLayer.h"
#include "core/store/Paths.h"

namespace qv {
namespace {

constexpr std::chrono::milliseconds kPollInterval{5};

// The process holding an flock on the file (device, inode), from /proc/locks.
std::optional<pid_t> lockHolder(const struct stat& file) {
    std::ifstream locks("/proc/locks");
    char wanted[64];
    std::snprintf(wanted, sizeof wanted, "%02x:%02x:%llu", major(file.st_dev), minor(file.st_dev),
                  static_cast<unsigned long long>(file.st_ino));
    std::string line;
    while (std::getline(locks, line)) {
        // "1: FLOCK  ADVISORY  WRITE 4242 08:01:1234 0 EOF"
        std::istringstream fields(line);
        std::string number, kind, mode, access, device;
        long pid = 0;
        if (!(fields >> number >> kind)) continue;
        if (kind == "->") fields >> kind;  // a waiter's line
        if (kind != "FLOCK" || !(fields >> mode >> access >> pid >> device)) continue;
        if (device == wanted && pid > 0) return static_cast<pid_t>(pid);
    }
    return std::nullopt;
}

// Stopped, traced or gone: such a holder will not let go soon.
bool holderStalled(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(stat, text)) return true;
    const auto close = text.rfind(')');
    if (close == std::string::npos || close + 2 >= text.size()) return false;
    const char state = text[close + 2];
    return state == 'T' || state == 't' || state == 'Z' || state == 'X';
}

}  // namespace

SuiteLock::SuiteLock(const std::filesystem::path& suite, std::chrono::milliseconds limit) {
    auto lockFile = suite;
    lockFile += ".lock";
    if (!paths::ensurePrivateDir(suite.parent_path())) return;
    auto& disk = files::layer();
    fd_ = disk.open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) return;

    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (disk.flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            held_ = true;
            return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) return;
        struct stat info {};
        if (::fstat(fd_, &info) == 0) {
            const auto holder = lockHolder(info);
            if (holder && *holder != ::getpid() && holderStalled(*holder)) {
                log::error("store", "the settings lock is held by a stopped process; writing without it");
                return;
            }
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            log::error("store", "the settings lock was not released in time; writing without it");
            return;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
}

SuiteLock::~SuiteLock() {
    if (fd_ >= 0) files::layer().close(fd_);  // closing releases the lock
}

}  // namespace qv
