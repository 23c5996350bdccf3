#include "core/store/SharedDefaults.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/log/Log.h"
#include "core/store/FileWatcher.h"
#include "core/store/Paths.h"
#include "core/store/SuiteLock.h"

namespace qv {
namespace {

constexpr int kAsideAttempts = 1000;

std::mutex reporterMutex;
SharedDefaults::WriteReporter writeReporter;

std::string errorText(int error) { return std::strerror(error); }

// Applies the keys changed here over what the disk holds.
void applyUnsaved(Json& root, const std::map<std::string, std::optional<Json>, std::less<>>& unsaved) {
    for (const auto& [key, value] : unsaved) {
        if (value)
            root[key] = *value;
        else
            root.erase(key);
    }
}

}  // namespace

SharedDefaults::SharedDefaults(std::filesystem::path file) : file_(std::move(file)) {
    std::lock_guard lock(mutex_);  // the watcher's first call waits for it to be in place
    watcher_ = std::make_unique<FileWatcher>(file_, [this] { catchUp(); });
}

SharedDefaults::~SharedDefaults() { watcher_.reset(); }

void SharedDefaults::setWriteReporter(WriteReporter reporter) {
    std::lock_guard lock(reporterMutex);
    writeReporter = std::move(reporter);
}

// ---- the file ------------------------------------------------------------

SharedDefaults::FileStamp SharedDefaults::stampOf(const struct stat& info) {
    return {static_cast<std::uintmax_t>(info.st_size),
            static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec,
            static_cast<std::uint64_t>(info.st_ino), true};
}

SharedDefaults::FileStamp SharedDefaults::stampOfFile() const {
    struct stat info {};
    if (::stat(file_.c_str(), &info) != 0) return {};
    return stampOf(info);
}

SharedDefaults::DiskState SharedDefaults::readDisk(Json& content, FileStamp& stamp, int& error) const {
    auto file = paths::readRegularFile(file_);
    error = file.error;
    switch (file.state) {
        case paths::FileRead::State::missing:
            return DiskState::missing;
        case paths::FileRead::State::failed:
            return DiskState::unreadable;
        case paths::FileRead::State::notRegular:
            return DiskState::damaged;  // a folder or a pipe where the file belongs
        case paths::FileRead::State::read:
            break;
    }
    // Fewer bytes than the file holds: it changed under us, read it again later.
    if (file.bytes.size() != static_cast<std::size_t>(file.info.st_size)) return DiskState::unreadable;
    stamp = stampOf(file.info);
    try {
        content = parseJson(file.bytes);
        if (content.is_object()) return DiskState::read;
    } catch (const DecodeError&) {
    }
    return DiskState::damaged;
}

void SharedDefaults::setAside() const {
    // Never over an earlier copy: each damaged file is kept.
    for (int attempt = 0; attempt < kAsideAttempts; ++attempt) {
        auto aside = file_;
        aside += attempt == 0 ? std::string(".damaged") : ".damaged-" + std::to_string(attempt);
        if (::renameat2(AT_FDCWD, file_.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) {
            log::error("store", "a damaged settings file was set aside as " + aside.filename().string());
            return;
        }
        if (errno != EEXIST) break;
    }
    log::error("store", "a damaged settings file could not be set aside: " + errorText(errno));
}

// ---- reading -------------------------------------------------------------

void SharedDefaults::loadOnce() const {
    if (loaded_) return;
    takeIn();
    loaded_ = true;
    keepTrying();
}

void SharedDefaults::takeIn() const {
    Json disk;
    FileStamp stamp;
    int error = 0;
    switch (readDisk(disk, stamp, error)) {
        case DiskState::read:
            root_ = std::move(disk);
            applyUnsaved(root_, unsaved_);
            stamp_ = stamp;
            readFailed_ = false;
            break;
        case DiskState::missing:
            root_ = Json::object();
            applyUnsaved(root_, unsaved_);
            stamp_ = {};
            readFailed_ = false;
            break;
        case DiskState::unreadable:
            // EMFILE, EIO, …: the values in memory hold, and the read is tried again.
            if (!readFailed_) log::error("store", "the settings file could not be read: " + errorText(error));
            readFailed_ = true;
            readError_ = error;
            break;
        case DiskState::damaged:
            setAside();
            if (loaded_) {
                // What this process knows is written back in place of the damage.
                for (auto it = root_.begin(); it != root_.end(); ++it) unsaved_.insert_or_assign(it.key(), *it);
            } else {
                root_ = Json::object();
                applyUnsaved(root_, unsaved_);
            }
            stamp_ = stampOfFile();
            readFailed_ = false;
            break;
    }
}

std::optional<Json> SharedDefaults::value(std::string_view key) const {
    std::lock_guard lock(mutex_);
    loadOnce();
    auto it = root_.find(key);
    if (it == root_.end()) return std::nullopt;
    return *it;
}

std::optional<std::string> SharedDefaults::string(std::string_view key) const {
    auto found = value(key);
    if (!found || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

double SharedDefaults::number(std::string_view key) const {
    auto found = value(key);
    if (!found || !found->is_number()) return 0;
    return found->get<double>();
}

std::int64_t SharedDefaults::integer(std::string_view key) const {
    auto found = value(key);
    if (!found || !found->is_number()) return 0;
    if (found->is_number_integer()) return found->get<std::int64_t>();
    double number = found->get<double>();
    if (!(number > -9.2e18 && number < 9.2e18)) return 0;
    return static_cast<std::int64_t>(number);
}

bool SharedDefaults::boolean(std::string_view key) const {
    auto found = value(key);
    return found && found->is_boolean() && found->get<bool>();
}

std::vector<std::string> SharedDefaults::keys() const {
    std::lock_guard lock(mutex_);
    loadOnce();
    std::vector<std::string> out;
    out.reserve(root_.size());
    for (auto it = root_.begin(); it != root_.end(); ++it) out.push_back(it.key());
    return out;
}

bool SharedDefaults::hasUnsavedChanges() const {
    std::lock_guard lock(mutex_);
    return !unsaved_.empty();
}

// ---- writing -------------------------------------------------------------

WriteResult SharedDefaults::set(std::string_view key, Json newValue) {
    return update([&](Json& root) { root[std::string(key)] = std::move(newValue); });
}

WriteResult SharedDefaults::remove(std::string_view key) {
    return update([&](Json& root) { root.erase(std::string(key)); });
}

WriteResult SharedDefaults::update(const std::function<void(Json& root)>& change) {
    WriteResult result;
    bool failedBefore = false;
    std::uint64_t attempt = 0;
    {
        std::lock_guard lock(mutex_);
        failedBefore = writeFailed_;
        result = write(change);
        attempt = ++attempts_;
    }
    report(result, failedBefore, attempt);
    return result;
}

WriteResult SharedDefaults::write(const std::function<void(Json& root)>& change) {
    loadOnce();
    SuiteLock fileLock(file_);
    // Start from what is on disk now: another process may have written since.
    takeIn();
    const Json before = root_;
    change(root_);
    if (!root_.is_object()) root_ = Json::object();
    for (auto it = root_.begin(); it != root_.end(); ++it) {
        auto old = before.find(it.key());
        if (old == before.end() || *old != *it) unsaved_.insert_or_assign(it.key(), *it);
    }
    for (auto it = before.begin(); it != before.end(); ++it)
        if (!root_.contains(it.key())) unsaved_.insert_or_assign(it.key(), std::nullopt);
    return flush();
}

WriteResult SharedDefaults::flush() {
    WriteResult result;
    if (readFailed_) {
        // Writing now would drop what another process wrote and we could not read.
        result = {readError_};
    } else if (!unsaved_.empty()) {
        result = paths::writeFileAtomically(file_, dumpJson(root_));
        if (result) {
            unsaved_.clear();
            stamp_ = stampOfFile();
        }
    }
    if (!result) log::error("store", "settings not saved: " + result.reason() + " (" + errorText(result.error) + ")");
    writeFailed_ = !result;
    keepTrying();
    return result;
}

void SharedDefaults::catchUp() {
    WriteResult result;
    bool failedBefore = false;
    bool wrote = false;
    std::uint64_t attempt = 0;
    {
        std::lock_guard lock(mutex_);
        failedBefore = writeFailed_;
        if (!loaded_) {
            loadOnce();
        } else if (readFailed_ || (unsaved_.empty() && stampOfFile() != stamp_)) {
            takeIn();  // a damaged file leaves what we know to write back
        }
        if (!unsaved_.empty() && !readFailed_) {
            SuiteLock fileLock(file_);
            takeIn();
            result = flush();
            wrote = true;
            attempt = ++attempts_;
        }
        keepTrying();
    }
    if (wrote) report(result, failedBefore, attempt);
}

void SharedDefaults::keepTrying() const {
    if (watcher_) watcher_->setRetrying(!unsaved_.empty() || readFailed_);
}

void SharedDefaults::report(const WriteResult& result, bool failedBefore, std::uint64_t attempt) const {
    if (result.ok() && !failedBefore) return;
    // The watcher's retry and a write of the program's own may finish in either
    // order: an older failure told after a newer success would leave the window
    // saying the settings are not saved when they are.
    std::lock_guard order(reportMutex_);
    if (attempt < lastReported_) return;
    lastReported_ = attempt;
    WriteReporter reporter;
    {
        std::lock_guard lock(reporterMutex);
        reporter = writeReporter;
    }
    if (reporter) reporter(file_, result);
}

}  // namespace qv
