#include "core/store/SharedDefaults.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "core/store/Paths.h"

namespace qv {
namespace {

// An advisory lock on a file beside the suite, held across one
// read-modify-write so that processes take turns.
class FileLock {
public:
    explicit FileLock(const std::filesystem::path& suite) {
        auto lockFile = suite;
        lockFile += ".lock";
        paths::ensurePrivateDir(suite.parent_path());
        fd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ >= 0) {
            while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
        }
    }
    ~FileLock() {
        if (fd_ >= 0) ::close(fd_);  // closing releases the lock
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int fd_ = -1;
};

}  // namespace

SharedDefaults::SharedDefaults(std::filesystem::path file) : file_(std::move(file)) {}

SharedDefaults::FileStamp SharedDefaults::stampOf() const {
    struct stat info {};
    if (::stat(file_.c_str(), &info) != 0) return {};
    return {static_cast<std::uintmax_t>(info.st_size),
            static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec,
            static_cast<std::uint64_t>(info.st_ino), true};
}

Json SharedDefaults::loadFile(FileStamp& stamp) const {
    stamp = stampOf();
    if (!stamp.exists) return Json::object();
    std::ifstream in(file_, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    try {
        Json parsed = parseJson(buffer.str());
        if (parsed.is_object()) return parsed;
    } catch (const DecodeError&) {
    }
    // A damaged suite is kept aside rather than lost, and the keys start over.
    auto aside = file_;
    aside += ".damaged";
    std::rename(file_.c_str(), aside.c_str());
    stamp = stampOf();
    return Json::object();
}

void SharedDefaults::reloadIfChanged() const {
    if (loaded_ && stampOf() == stamp_) return;
    root_ = loadFile(stamp_);
    loaded_ = true;
}

std::optional<Json> SharedDefaults::value(std::string_view key) const {
    std::lock_guard lock(mutex_);
    reloadIfChanged();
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

void SharedDefaults::set(std::string_view key, Json newValue) {
    update([&](Json& root) { root[std::string(key)] = std::move(newValue); });
}

void SharedDefaults::remove(std::string_view key) {
    update([&](Json& root) { root.erase(std::string(key)); });
}

std::vector<std::string> SharedDefaults::keys() const {
    std::lock_guard lock(mutex_);
    reloadIfChanged();
    std::vector<std::string> out;
    out.reserve(root_.size());
    for (auto it = root_.begin(); it != root_.end(); ++it) out.push_back(it.key());
    return out;
}

void SharedDefaults::update(const std::function<void(Json& root)>& change) {
    std::lock_guard lock(mutex_);
    FileLock fileLock(file_);
    // Start from what is on disk now: another process may have written since.
    root_ = loadFile(stamp_);
    loaded_ = true;
    change(root_);
    if (paths::writeFileAtomically(file_, dumpJson(root_))) {
        stamp_ = stampOf();
    } else {
        // Unwritable: the value holds for this process, and the next read
        // that sees a changed file replaces it.
        stamp_ = stampOf();
    }
}

}  // namespace qv
