#pragma once
// Watches one file from a thread of its own (inotify on its folder) and calls
// back when another writer replaced, changed or removed it — so that readers
// of the file work from memory and never stat it. While asked to retry, it
// also calls back every few seconds, for a read or write that failed.

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

namespace qv {

class FileWatcher {
public:
    static constexpr std::chrono::seconds kRetryInterval{5};

    FileWatcher(std::filesystem::path file, std::function<void()> onChange);
    ~FileWatcher();  // stops and joins the thread; no call back after it
    FileWatcher(const FileWatcher&) = delete;
    FileWatcher& operator=(const FileWatcher&) = delete;

    // Calls back every kRetryInterval as well, until set false.
    void setRetrying(bool retrying);

private:
    void run();
    bool watchFolder();
    void wake();

    std::filesystem::path file_;
    std::function<void()> onChange_;
    int inotify_ = -1;
    int wakeup_ = -1;  // an eventfd: stop, or a change of the retry state
    bool watching_ = false;
    std::atomic<bool> retrying_{false};
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace qv
