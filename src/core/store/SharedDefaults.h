#pragma once
// A suite of keys in a JSON file that every deliverable of the client shares.
//
// Reads come from memory. A change by another process reaches it through a
// file watcher (or `catchUp`), merged under the keys this process changed but
// could not write yet. A write takes the file lock, applies the keys this
// process made to what the disk holds at that moment, and replaces the file
// atomically (temporary file and rename): two processes never lose each
// other's keys. Without the lock nothing is written: the change stays in
// memory and is written again later, as after a failed write (the write
// returns the error and the reporter hears of it). A change kept is the
// change itself, applied again to what the disk holds each time, never the
// values it once gave: an increment kept while another process wrote still
// adds one to the newer count. A read that
// fails for a passing reason keeps the values in memory; only a file read
// whole that does not parse, or something else in its place (a folder, a
// pipe, a socket), is set aside, under a name that never overwrites an
// earlier copy; so is a file larger than `kMostBytes`, which could take no
// new key. A write that would make the file grow past `kMostBytes` is
// refused.
//
// Other code reaches a suite through the typed keys (Preferences.h).
//
// Whoever made the suite may hear of its changes: the keys whose values a
// write of this process or a change taken in from another process changed,
// told on the thread that noticed it (the writer's or the watcher's) and
// never under the suite's lock. The first read of the file is no change.

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/Json.h"
#include "core/store/WriteResult.h"

namespace qv {

class FileLock;
class FileWatcher;

// What a write does with a change the disk refuses: keep it in memory and
// write it again later (the store's own beat, the next write), or drop it, so
// that memory holds what the disk does and a change the caller reported as
// not saved never lands later unannounced. A dropped refusal is the caller's
// to tell; the write reporter does not hear of it.
enum class IfRefused { keep, drop };

class SharedDefaults {
public:
    // The file holds settings only (a few KB; caches live in the cache
    // folder). A read-modify-write of 1 MiB still takes milliseconds, and
    // nothing the client keeps here comes near it: a value that would take
    // the file past it is refused (EFBIG) and not kept.
    static constexpr std::size_t kMostBytes = std::size_t{1} << 20;

    using ChangeListener = std::function<void(const std::vector<std::string>& keys)>;

    explicit SharedDefaults(std::filesystem::path file, ChangeListener onChange = {});
    ~SharedDefaults();
    SharedDefaults(const SharedDefaults&) = delete;
    SharedDefaults& operator=(const SharedDefaults&) = delete;

    std::optional<Json> value(std::string_view key) const;
    bool contains(std::string_view key) const { return value(key).has_value(); }

    // Typed reads; a missing key or a value of another type reads as absent
    // (text), 0 (numbers) or false.
    std::optional<std::string> string(std::string_view key) const;
    double number(std::string_view key) const;
    std::int64_t integer(std::string_view key) const;
    bool boolean(std::string_view key) const;
    std::vector<std::string> keys() const;

    using Change = std::function<void(Json& root)>;

    WriteResult set(std::string_view key, Json value, IfRefused refused = IfRefused::keep);
    WriteResult remove(std::string_view key, IfRefused refused = IfRefused::keep);
    // Read-modify-write of the whole suite under the file lock: nothing another
    // process writes meanwhile is lost, and increments are exact. A change
    // that cannot be written yet is kept (unless dropped) and applied again to
    // what the disk holds at the next write, after this call returned: it must
    // own what it reads (capture by value, never by reference).
    WriteResult update(Change change, IfRefused refused = IfRefused::keep);

    // Takes in what the disk holds now, without the file lock (the file is
    // only ever replaced whole): a window's thread reads another process's
    // last write at once, and never waits for a writer that holds the lock.
    void reread();

    // Reads and parses the file on a thread of its own, so that the first
    // read on the caller's thread (the window's) only waits for it instead of
    // parsing there; a program calls it (through `Store::preload`) as it starts.
    void preload();

    // Takes in what another process wrote, and writes again what could not be
    // written; the watcher calls it, tests call it to not wait for the watcher.
    void catchUp();
    // Whether a change made here is not on the disk yet.
    bool hasUnsavedChanges() const;

    // Told of every write that failed and of the first that succeeds after a
    // failure, on the thread that wrote; never under the suite's lock.
    using WriteReporter = std::function<void(const std::filesystem::path& file, const WriteResult& result)>;
    static void setWriteReporter(WriteReporter reporter);

    const std::filesystem::path& file() const { return file_; }

private:
    struct FileStamp {
        std::uintmax_t size = 0;
        std::int64_t mtimeNs = 0;
        std::uint64_t inode = 0;
        bool exists = false;
        bool operator==(const FileStamp&) const = default;
    };
    enum class DiskState { read, unchanged, missing, unreadable, damaged, tooLarge };
    struct DiskRead {
        DiskState state = DiskState::missing;
        Json content;
        FileStamp stamp;
        std::string bytes;
        int error = 0;
    };

    // Reads the file; bytes equal to `known` are not parsed again. Touches no
    // member, so a thread of its own may run it.
    static DiskRead readDisk(const std::filesystem::path& file, const std::optional<std::string>& known);
    // Moves the file to its name with `suffix`; `what` names it in the log.
    void setAside(std::string_view suffix, std::string_view what) const;
    static FileStamp stampOf(const struct stat& info);
    FileStamp stampOfFile() const;

    // Callers hold mutex_.
    void loadOnce() const;
    void takeIn() const;
    void takeIn(DiskRead read) const;
    // A change not on the disk yet; `key` names the one key a set or a
    // removal touches (a later one of the same key takes its place).
    struct Unsaved {
        std::optional<std::string> key;
        Change change;
    };
    WriteResult apply(Unsaved change, IfRefused refused);
    WriteResult write(Unsaved change, IfRefused refused);
    // Lays the kept changes, in order, over what the disk holds.
    void applyUnsaved() const;
    void keep(const Unsaved& change);
    // Writes what changed under `lock`; ENOLCK when the lock was passed by.
    WriteResult flush(const FileLock& lock, std::string text = {});
    // Takes the lock and writes, again when it was passed by mid-write.
    WriteResult commit();
    void keepTrying() const;  // the watcher's retry beat, while something failed
    // Tells the reporter of one write's outcome, unless a later write's was told.
    void report(const WriteResult& result, bool failedBefore, std::uint64_t attempt) const;
    // Tells the listener of the keys whose values differ between the two.
    void announce(const Json& before, const Json& after) const;

    std::filesystem::path file_;
    const ChangeListener onChange_;
    mutable std::mutex mutex_;
    mutable Json root_ = Json::object();
    // Changes made here that the disk does not hold yet, oldest first.
    mutable std::vector<Unsaved> unsaved_;
    mutable FileStamp stamp_;
    // The file's bytes as last read or written: a read that finds them again
    // has nothing to parse.
    mutable std::optional<std::string> lastBytes_;
    mutable bool loaded_ = false;
    mutable std::future<DiskRead> preread_;  // the read `preload` started
    mutable bool readFailed_ = false;        // the last read failed for a passing reason
    mutable int readError_ = 0;
    bool writeFailed_ = false;
    std::uint64_t attempts_ = 0;  // writes tried, numbered so that reports keep their order
    mutable std::recursive_mutex reportMutex_;
    mutable std::uint64_t lastReported_ = 0;
    std::unique_ptr<FileWatcher> watcher_;  // last: stops before the rest goes
};

}  // namespace qv
