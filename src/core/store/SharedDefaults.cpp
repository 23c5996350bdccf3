#include "core/store/SharedDefaults.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "core/log/Log.h"
#include "core/store/FileLock.h"
#include "core/store/FileWatcher.h"
#include "core/store/Paths.h"
#include "core/store/SuiteLock.h"

namespace qv {
namespace {

// Rounds of one write when a stopped writer's lock was passed by under it.
constexpr int kLockAttempts = 5;

std::mutex reporterMutex;
SharedDefaults::WriteReporter writeReporter;

std::string errorText(int error) { return std::strerror(error); }

// Calls `changed(key, value)` for each key whose value differs between two
// states of a suite, with its new value (null: removed). The suite keeps its
// keys in order, where a look-up walks them all: the old values are indexed first.
template <class Changed>
void forEachChange(const Json& before, const Json& after, Changed changed) {
    std::unordered_map<std::string_view, const Json*> old;
    old.reserve(before.size());
    for (auto it = before.begin(); it != before.end(); ++it) old.emplace(it.key(), &*it);
    for (auto it = after.begin(); it != after.end(); ++it) {
        const auto found = old.find(it.key());
        if (found == old.end() || *found->second != *it) changed(it.key(), &*it);
        if (found != old.end()) old.erase(found);
    }
    for (const auto& [key, value] : old) changed(std::string(key), nullptr);
}

// The keys set, changed or removed between two states of a suite.
std::vector<std::string> changedKeys(const Json& before, const Json& after) {
    std::vector<std::string> changed;
    forEachChange(before, after, [&](const std::string& key, const Json*) { changed.push_back(key); });
    return changed;
}

}  // namespace

SharedDefaults::SharedDefaults(std::filesystem::path file, ChangeListener onChange)
    : file_(std::move(file)), onChange_(std::move(onChange)) {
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

SharedDefaults::DiskRead SharedDefaults::readDisk(const std::filesystem::path& path,
                                                  const std::optional<std::string>& known) {
    DiskRead read;
    // One byte more than a suite may hold tells a file over it without reading it whole.
    auto file = paths::readRegularFile(path, {.mostBytes = kMostBytes});
    read.error = file.error;
    switch (file.state) {
        case paths::FileRead::State::missing:
            read.state = DiskState::missing;
            return read;
        case paths::FileRead::State::failed:
            read.state = DiskState::unreadable;
            return read;
        case paths::FileRead::State::tooLarge:
            // It could never take another key, and each write would rewrite all of it.
            read.state = DiskState::tooLarge;
            return read;
        case paths::FileRead::State::notRegular:
            read.state = DiskState::damaged;  // a folder, a pipe or a socket where the file belongs
            return read;
        case paths::FileRead::State::read:
            break;
    }
    // Fewer bytes than the file holds: it changed under us, read it again later.
    if (file.bytes.size() != static_cast<std::size_t>(file.info.st_size)) {
        read.state = DiskState::unreadable;
        return read;
    }
    read.stamp = stampOf(file.info);
    // What this process wrote or read last: nothing new to parse.
    if (known == file.bytes) {
        read.state = DiskState::unchanged;
        return read;
    }
    read.state = DiskState::damaged;
    try {
        read.content = parseJson(file.bytes);
        if (read.content.is_object()) {
            read.bytes = std::move(file.bytes);
            read.state = DiskState::read;
        }
    } catch (const DecodeError&) {
    }
    return read;
}

void SharedDefaults::setAside(std::string_view suffix, std::string_view what) const {
    // Never over an earlier copy: each one set aside is kept.
    const auto aside = paths::setAside(file_, suffix);
    if (aside.empty())
        log::error("store", std::string(what) + " could not be set aside: " + errorText(errno));
    else
        log::error("store", std::string(what) + " was set aside as " + aside.filename().string());
}

// ---- reading -------------------------------------------------------------

void SharedDefaults::preload() {
    std::lock_guard lock(mutex_);
    if (loaded_ || preread_.valid()) return;
    preread_ = std::async(std::launch::async, [file = file_] { return readDisk(file, std::nullopt); });
}

void SharedDefaults::loadOnce() const {
    if (loaded_) return;
    if (preread_.valid()) {
        auto read = preread_.get();
        // Changed since (or never read whole): read again here.
        if (read.state == DiskState::read && read.stamp == stampOfFile())
            takeIn(std::move(read));
        else
            takeIn();
    } else {
        takeIn();
    }
    loaded_ = true;
    keepTrying();
}

void SharedDefaults::takeIn() const { takeIn(readDisk(file_, loaded_ ? lastBytes_ : std::nullopt)); }

void SharedDefaults::takeIn(DiskRead read) const {
    const int error = read.error;
    switch (read.state) {
        case DiskState::unchanged:
            stamp_ = read.stamp;
            readFailed_ = false;
            break;
        case DiskState::read:
            root_ = std::move(read.content);
            lastBytes_ = std::move(read.bytes);
            applyUnsaved();
            stamp_ = read.stamp;
            readFailed_ = false;
            break;
        case DiskState::missing:
            root_ = Json::object();
            applyUnsaved();
            stamp_ = {};
            lastBytes_.reset();
            readFailed_ = false;
            break;
        case DiskState::unreadable:
            // EMFILE, EIO, …: the values in memory hold, and the read is tried again.
            if (!readFailed_) log::error("store", "the settings file could not be read: " + errorText(error));
            readFailed_ = true;
            readError_ = error;
            break;
        case DiskState::damaged:
        case DiskState::tooLarge:
            if (read.state == DiskState::tooLarge)
                setAside(".too-large", "a settings file over " + std::to_string(kMostBytes / 1024) +
                                           " KB, which no write could change any more,");
            else
                setAside(".damaged", "a damaged settings file");
            lastBytes_.reset();
            if (loaded_) {
                // What this process knows is written back in place of the
                // damage; the changes kept are in it already.
                unsaved_.assign(1, {std::nullopt, [known = root_](Json& root) {
                                        for (auto it = known.begin(); it != known.end(); ++it) root[it.key()] = *it;
                                    }});
            } else {
                root_ = Json::object();
                applyUnsaved();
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

void SharedDefaults::applyUnsaved() const {
    for (const Unsaved& unsaved : unsaved_) {
        unsaved.change(root_);
        if (!root_.is_object()) root_ = Json::object();
    }
}

WriteResult SharedDefaults::set(std::string_view key, Json newValue, IfRefused refused) {
    // Copied when applied, not moved: a change kept is applied again.
    return apply(
        {std::string(key), [key = std::string(key), value = std::move(newValue)](Json& root) { root[key] = value; }},
        refused);
}

WriteResult SharedDefaults::remove(std::string_view key, IfRefused refused) {
    return apply({std::string(key), [key = std::string(key)](Json& root) { root.erase(key); }}, refused);
}

WriteResult SharedDefaults::update(Change change, IfRefused refused) {
    return apply({std::nullopt, std::move(change)}, refused);
}

void SharedDefaults::reread() {
    Json before;
    Json after;
    {
        std::lock_guard lock(mutex_);
        const bool firstRead = !loaded_;
        if (onChange_ && !firstRead) before = root_;
        loadOnce();
        if (!firstRead) takeIn();
        keepTrying();  // a damaged file leaves what we know to write back
        if (onChange_ && !firstRead) after = root_;
    }
    announce(before, after);
}

WriteResult SharedDefaults::apply(Unsaved change, IfRefused refused) {
    WriteResult result;
    bool failedBefore = false;
    std::uint64_t attempt = 0;
    Json before;
    Json after;
    {
        std::lock_guard lock(mutex_);
        loadOnce();
        if (onChange_) before = root_;
        failedBefore = writeFailed_;
        result = write(std::move(change), refused);
        attempt = ++attempts_;
        if (onChange_) after = root_;
    }
    if (result.ok() || refused == IfRefused::keep) report(result, failedBefore, attempt);
    announce(before, after);
    return result;
}

void SharedDefaults::keep(const Unsaved& change) {
    // A set or removal of one key takes the place of a kept one of the same
    // key, unless a change of the whole suite came after it and may have read it.
    if (change.key) {
        for (auto it = unsaved_.rbegin(); it != unsaved_.rend() && it->key; ++it)
            if (*it->key == *change.key) {
                unsaved_.erase(std::next(it).base());
                break;
            }
    }
    unsaved_.push_back(change);
}

WriteResult SharedDefaults::write(Unsaved change, IfRefused refused) {
    loadOnce();
    const auto keptBefore = unsaved_;
    const bool failedBefore = writeFailed_;
    // Memory as if the change had never been asked for; what was kept before stays kept.
    const auto dropped = [&](const Json& before, const WriteResult& result) {
        root_ = before;
        unsaved_ = keptBefore;
        writeFailed_ = failedBefore || !unsaved_.empty();
        keepTrying();
        return result;
    };
    for (int attempt = 1;; ++attempt) {
        SuiteLock fileLock(file_);
        // A writer passed by while stopped leaves nothing it could rename later.
        if (const auto stalled = fileLock.passedBy()) paths::removeTemporariesOf(file_, *stalled);
        // Start from what is on disk now (with the changes kept here laid
        // over it): another process may have written since.
        takeIn();
        const Json before = root_;
        change.change(root_);
        if (!root_.is_object()) root_ = Json::object();
        // A change that changes nothing is not kept; what was kept before is
        // still written.
        const bool changed = root_ != before;
        if (!changed && unsaved_.empty()) return {};

        std::string text = dumpJson(root_);
        const std::size_t sizeBefore = lastBytes_ ? lastBytes_->size() : 0;
        if (changed && text.size() > kMostBytes && text.size() > sizeBefore) {
            // Refused and not kept: the settings would outgrow what a write may cost.
            root_ = before;
            log::error("store", "a settings value was refused: the file would grow past " +
                                    std::to_string(kMostBytes / 1024) + " KB");
            return {EFBIG};
        }
        if (changed) keep(change);
        if (!fileLock.held()) {
            // Never written without the lock: kept here and written again later.
            const WriteResult result{fileLock.error() != 0 ? fileLock.error() : EWOULDBLOCK};
            log::error("store", "settings not saved yet: " + result.reason() + " (" + errorText(result.error) + ")");
            if (refused == IfRefused::drop) return dropped(before, result);
            writeFailed_ = true;
            keepTrying();
            return result;
        }
        const WriteResult result = flush(fileLock, std::move(text));
        // Passed by every time: the change stays kept, as a change, and
        // goes with the next write over whatever the disk holds then.
        if (result.error != ENOLCK || attempt >= kLockAttempts) {
            if (!result && refused == IfRefused::drop) return dropped(before, result);
            return result;
        }
        // Passed by while stopped: nothing of ours landed. Once more from
        // the disk as it is now, so that an increment stays exact.
        root_ = before;
        unsaved_ = keptBefore;
    }
}

WriteResult SharedDefaults::flush(const FileLock& lock, std::string text) {
    WriteResult result;
    if (readFailed_) {
        // Writing now would drop what another process wrote and we could not read.
        result = {readError_};
    } else if (!unsaved_.empty()) {
        if (text.empty()) text = dumpJson(root_);
        result = paths::writeFileAtomically(file_, text, [&lock] { return lock.stillHeld(); });
        // Our temporary file was removed by the process that passed us by.
        if (result.error == ENOENT && !lock.stillHeld()) result = {ENOLCK};
        if (result) {
            unsaved_.clear();
            lastBytes_ = std::move(text);
            stamp_ = stampOfFile();
        }
    }
    if (!result) log::error("store", "settings not saved: " + result.reason() + " (" + errorText(result.error) + ")");
    writeFailed_ = !result;
    keepTrying();
    return result;
}

WriteResult SharedDefaults::commit() {
    WriteResult result;
    for (int attempt = 1; attempt <= kLockAttempts; ++attempt) {
        SuiteLock fileLock(file_);
        if (const auto stalled = fileLock.passedBy()) paths::removeTemporariesOf(file_, *stalled);
        takeIn();
        if (!fileLock.held()) {
            result = {fileLock.error() != 0 ? fileLock.error() : EWOULDBLOCK};
            writeFailed_ = true;
            break;
        }
        result = flush(fileLock);
        if (result.error != ENOLCK) break;
    }
    keepTrying();
    return result;
}

void SharedDefaults::catchUp() {
    WriteResult result;
    bool failedBefore = false;
    bool wrote = false;
    std::uint64_t attempt = 0;
    Json before;
    Json after;
    {
        std::lock_guard lock(mutex_);
        failedBefore = writeFailed_;
        const bool firstRead = !loaded_;
        if (onChange_ && !firstRead) before = root_;
        if (firstRead) {
            loadOnce();
        } else if (readFailed_ || (unsaved_.empty() && stampOfFile() != stamp_)) {
            takeIn();  // a damaged file leaves what we know to write back
        }
        if (!unsaved_.empty() && !readFailed_) {
            result = commit();
            wrote = true;
            attempt = ++attempts_;
        }
        keepTrying();
        if (onChange_ && !firstRead) after = root_;
    }
    if (wrote) report(result, failedBefore, attempt);
    announce(before, after);
}

void SharedDefaults::announce(const Json& before, const Json& after) const {
    if (!onChange_) return;
    auto keys = changedKeys(before.is_object() ? before : Json::object(), after.is_object() ? after : Json::object());
    if (!keys.empty()) onChange_(keys);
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
