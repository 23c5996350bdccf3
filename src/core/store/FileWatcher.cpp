#include "core/store/FileWatcher.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstring>

namespace qv {
namespace {

constexpr std::uint32_t kEvents = IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_CREATE | IN_DELETE;

}  // namespace

FileWatcher::FileWatcher(std::filesystem::path file, std::function<void()> onChange)
    : file_(std::move(file)), onChange_(std::move(onChange)) {
    inotify_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    wakeup_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (inotify_ < 0 || wakeup_ < 0) return;  // no watcher: changes are taken in at the next write
    watchFolder();
    thread_ = std::thread([this] { run(); });
}

FileWatcher::~FileWatcher() {
    stopping_ = true;
    wake();
    if (thread_.joinable()) thread_.join();
    if (inotify_ >= 0) ::close(inotify_);
    if (wakeup_ >= 0) ::close(wakeup_);
}

void FileWatcher::setRetrying(bool retrying) {
    if (retrying_.exchange(retrying) != retrying) wake();
}

void FileWatcher::wake() {
    if (wakeup_ < 0) return;
    const std::uint64_t one = 1;
    [[maybe_unused]] auto written = ::write(wakeup_, &one, sizeof one);
}

bool FileWatcher::watchFolder() {
    // The folder may not exist before the first write; until it does, the
    // thread tries again on its retry beat.
    if (!watching_) watching_ = ::inotify_add_watch(inotify_, file_.parent_path().c_str(), kEvents) >= 0;
    return watching_;
}

void FileWatcher::run() {
    const std::string name = file_.filename().string();
    alignas(inotify_event) std::array<char, 4096> buffer;
    while (!stopping_) {
        const bool beat = retrying_ || !watching_;
        std::array<pollfd, 2> fds{{{inotify_, POLLIN, 0}, {wakeup_, POLLIN, 0}}};
        const int timeout = beat ? static_cast<int>(std::chrono::milliseconds(kRetryInterval).count()) : -1;
        const int ready = ::poll(fds.data(), fds.size(), timeout);
        if (stopping_) return;
        if (ready < 0) continue;  // EINTR

        bool changed = false;
        if (fds[1].revents & POLLIN) {
            std::uint64_t count = 0;
            [[maybe_unused]] auto read = ::read(wakeup_, &count, sizeof count);
        }
        if (fds[0].revents & POLLIN) {
            for (;;) {
                const ssize_t length = ::read(inotify_, buffer.data(), buffer.size());
                if (length <= 0) break;
                for (ssize_t at = 0; at < length;) {
                    const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
                    if (event->len > 0 && name == event->name) changed = true;
                    if (event->mask & IN_IGNORED) watching_ = false;  // the folder went away
                    at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                }
            }
        }
        if (ready == 0) {
            if (!watching_ && watchFolder()) changed = true;  // the folder appeared meanwhile
            if (retrying_) changed = true;
        }
        if (changed) onChange_();
    }
}

}  // namespace qv
