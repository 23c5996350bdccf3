#include "core/store/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <random>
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
        if (kind == "->") continue;  // a waiter's line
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

// What opening the lock's path says when something other than a file is there.
bool isNotAFile(int error) { return error == EISDIR || error == ELOOP || error == ENXIO; }

// Only what the path itself holds counts, never what an open reported: a
// lock file in use must never be moved.
bool notAFileAt(const std::filesystem::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Moves the lock file of a stalled holder aside, so that the next open makes
// a fresh one. Only the very file judged stalled goes: when another process
// took it meanwhile (the holder let go, or another waiter passed it first),
// it is put back and the caller waits as before.
bool moveStalledLockAside(const std::filesystem::path& lockFile, const struct stat& stalled, pid_t holder) {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    auto aside = lockFile;
    aside += ".stale-" + std::to_string(::getpid()) + "-" + std::to_string(random());
    if (::rename(lockFile.c_str(), aside.c_str()) != 0) return false;
    struct stat moved {};
    const bool same = ::lstat(aside.c_str(), &moved) == 0 && sameFile(moved, stalled) && lockHolder(moved) == holder &&
                      holderStalled(holder);
    if (!same) {
        // Someone else's lock, live: back in place, unless a fresh one is there already.
        if (::renameat2(AT_FDCWD, aside.c_str(), AT_FDCWD, lockFile.c_str(), RENAME_NOREPLACE) != 0)
            ::unlink(aside.c_str());
        return false;
    }
    ::unlink(aside.c_str());
    return true;
}

}  // namespace

FileLock::FileLock(std::filesystem::path lockFile, std::chrono::milliseconds limit) : path_(std::move(lockFile)) {
    if (auto made = paths::ensurePrivateDir(path_.parent_path()); !made) {
        error_ = made.error;
        return;
    }
    auto& disk = files::layer();
    const auto deadline = std::chrono::steady_clock::now() + limit;
    bool setAsideOnce = false;
    for (;;) {
        fd_ = disk.open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        const int openError = errno;
        if (!setAsideOnce && (fd_ >= 0 || isNotAFile(openError)) && notAFileAt(path_)) {
            // A folder, a link, a pipe or a socket in the lock's place would
            // refuse every later write for good: it goes aside, as a damaged
            // settings file does, and a fresh lock file is made.
            if (fd_ >= 0) disk.close(fd_);
            fd_ = -1;
            setAsideOnce = true;
            const auto aside = paths::setAside(path_, ".not-a-file");
            if (!aside.empty()) {
                log::error("store", "something that is not a file was in a lock's place; set aside as " +
                                        aside.filename().string());
                continue;
            }
            error_ = errno;
            return;
        }
        if (fd_ < 0) {
            error_ = openError;
            return;
        }
        if (disk.flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            // Taken, unless the file was passed by between our open and flock.
            struct stat ours {
            }, atPath{};
            if (::fstat(fd_, &ours) == 0 && ::lstat(path_.c_str(), &atPath) == 0 && sameFile(ours, atPath)) {
                held_ = true;
                error_ = 0;
                return;
            }
            disk.close(fd_);
            fd_ = -1;
            continue;
        } else if (errno != EWOULDBLOCK && errno != EINTR) {
            error_ = errno;
            disk.close(fd_);
            fd_ = -1;
            return;
        } else {
            struct stat info {};
            if (::fstat(fd_, &info) == 0) {
                const auto holder = lockHolder(info);
                if (holder && *holder != ::getpid() && holderStalled(*holder) &&
                    moveStalledLockAside(path_, info, *holder)) {
                    log::error("store", "a lock was held by a stopped process; passed it by");
                    passedBy_ = holder;
                    disk.close(fd_);
                    fd_ = -1;
                    continue;  // a fresh lock file
                }
            }
        }
        disk.close(fd_);
        fd_ = -1;
        if (std::chrono::steady_clock::now() >= deadline) {
            error_ = EWOULDBLOCK;
            return;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
}

FileLock::~FileLock() {
    if (fd_ >= 0) files::layer().close(fd_);  // closing releases the lock
}

bool FileLock::stillHeld() const {
    if (!held_) return false;
    struct stat ours {
    }, atPath{};
    return ::fstat(fd_, &ours) == 0 && ::lstat(path_.c_str(), &atPath) == 0 && sameFile(ours, atPath);
}

}  // namespace qv
