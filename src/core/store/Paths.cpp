#include "core/store/Paths.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/store/FileLayer.h"

namespace qv::paths {
namespace {

constexpr std::string_view kTemporaryMark = ".tmp-";
// A temporary file this old is a leftover even if its number now names a
// live process (process ids are reused).
constexpr std::chrono::hours kLeftoverAge{1};

std::filesystem::path fromEnv(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return {};
    std::filesystem::path path(value);
    return path.is_absolute() ? path : std::filesystem::path();
}

std::filesystem::path homeDir() {
    if (auto home = fromEnv("HOME"); !home.empty()) return home;
    return std::filesystem::temp_directory_path();
}

std::filesystem::path xdgDir(const char* variable, const char* fallback, const char* homeSubdir) {
    if (auto root = fromEnv("QUORVEL_HOME"); !root.empty()) return root / homeSubdir;
    if (auto xdg = fromEnv(variable); !xdg.empty()) return xdg / "quorvel";
    return homeDir() / fallback / "quorvel";
}

WriteResult failure() { return {errno != 0 ? errno : EIO}; }

// The process id in "<name>.tmp-<pid>-<random>"; absent for any other name.
std::optional<pid_t> writerOf(const std::string& name) {
    const auto mark = name.rfind(kTemporaryMark);
    if (mark == std::string::npos || mark == 0) return std::nullopt;
    std::string_view rest(name);
    rest.remove_prefix(mark + kTemporaryMark.size());
    const auto dash = rest.find('-');
    if (dash == std::string_view::npos || dash + 1 == rest.size()) return std::nullopt;
    pid_t pid = 0;
    auto [end, error] = std::from_chars(rest.data(), rest.data() + dash, pid);
    if (error != std::errc() || end != rest.data() + dash || pid <= 0) return std::nullopt;
    for (char c : rest.substr(dash + 1))
        if (c < '0' || c > '9') return std::nullopt;
    return pid;
}

bool processEnded(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

}  // namespace

std::filesystem::path configDir() { return xdgDir("XDG_CONFIG_HOME", ".config", "config"); }
std::filesystem::path cacheDir() { return xdgDir("XDG_CACHE_HOME", ".cache", "cache"); }

WriteResult ensurePrivateDir(const std::filesystem::path& dir) {
    std::error_code error;
    if (std::filesystem::is_directory(dir, error)) return {};
    // Every folder made here is private, the parents included.
    std::vector<std::filesystem::path> missing;
    for (auto at = dir; !at.empty() && !std::filesystem::exists(at, error); at = at.parent_path()) {
        missing.push_back(at);
        if (at == at.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST) return failure();
    }
    if (!std::filesystem::is_directory(dir, error)) return {ENOTDIR};
    return {};
}

WriteResult writeFileAtomically(const std::filesystem::path& file, std::string_view content,
                                const std::function<bool()>& mayReplace) {
    if (auto made = ensurePrivateDir(file.parent_path()); !made) return made;
    static thread_local std::mt19937_64 random{std::random_device{}()};
    auto temporary = file;
    temporary += std::string(kTemporaryMark) + std::to_string(::getpid()) + "-" + std::to_string(random());
    auto& disk = files::layer();
    const int fd = disk.open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return failure();
    WriteResult result;
    const char* data = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const ssize_t written = disk.write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            result = failure();  // EFBIG past the size limit: SIGXFSZ is ignored
            break;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    // On disk before it replaces the old content: a crash must not leave an
    // empty file where a whole one was.
    if (result && disk.fsync(fd) != 0) result = failure();
    if (disk.close(fd) != 0 && result) result = failure();
    if (result && mayReplace && !mayReplace()) result = {ENOLCK};
    if (result && disk.rename(temporary.c_str(), file.c_str()) != 0) result = failure();
    if (!result) ::unlink(temporary.c_str());
    return result;
}

namespace {
// Opens a regular file within `limits` for reading: its descriptor, or -1
// with the state and error of `result` saying why not.
int openRegular(const std::filesystem::path& file, ReadLimits limits, FileRead& result) {
    auto& disk = files::layer();
    const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (limits.followLinks ? 0 : O_NOFOLLOW);
    const int fd = disk.open(file.c_str(), flags, 0);
    if (fd < 0) {
        result.error = errno;
        switch (result.error) {
            case ENOENT:
                result.state = FileRead::State::missing;
                break;
            case EISDIR:  // a folder
            case ENXIO:   // a socket
            case ELOOP:   // a link not followed
                result.state = FileRead::State::notRegular;
                break;
            default:
                result.state = FileRead::State::failed;
        }
        return -1;
    }
    if (disk.fstat(fd, &result.info) != 0) {
        result.error = errno;
    } else if (!S_ISREG(result.info.st_mode)) {
        result.state = FileRead::State::notRegular;
    } else if (static_cast<std::uintmax_t>(result.info.st_size) > limits.mostBytes) {
        result.state = FileRead::State::tooLarge;
    } else {
        return fd;
    }
    disk.close(fd);
    return -1;
}
}  // namespace

MappedFile::MappedFile(MappedFile&& other) noexcept
    : address_(std::exchange(other.address_, nullptr)), size_(std::exchange(other.size_, 0)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    if (this != &other) {
        if (address_) ::munmap(address_, size_);
        address_ = std::exchange(other.address_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

MappedFile::~MappedFile() {
    if (address_) ::munmap(address_, size_);
}

std::string_view MappedFile::bytes() const {
    return address_ ? std::string_view(static_cast<const char*>(address_), size_) : std::string_view();
}

FileMapped mapRegularFile(const std::filesystem::path& file, ReadLimits limits) {
    FileMapped result;
    FileRead opened;
    const int fd = openRegular(file, limits, opened);
    result.state = opened.state;
    result.error = opened.error;
    if (fd < 0) return result;
    const auto size = static_cast<std::size_t>(opened.info.st_size);
    if (size == 0) {
        result.state = FileRead::State::read;
    } else if (void* address = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0); address == MAP_FAILED) {
        result.error = errno;
        result.state = FileRead::State::failed;
    } else {
        result.file.address_ = address;
        result.file.size_ = size;
        result.state = FileRead::State::read;
    }
    files::layer().close(fd);
    return result;
}

FileRead readRegularFile(const std::filesystem::path& file, ReadLimits limits) {
    FileRead result;
    auto& disk = files::layer();
    const int fd = openRegular(file, limits, result);
    if (fd < 0) return result;
    // Read straight into place, sized as the file is (one byte more, so
    // that its end shows as a read that comes back empty); a file that
    // grows meanwhile is read on, as it is.
    std::string& bytes = result.bytes;
    bytes.resize(static_cast<std::size_t>(result.info.st_size) + 1);
    std::size_t at = 0;
    for (;;) {
        if (at == bytes.size()) bytes.resize(at + 65536);
        const ssize_t got = disk.read(fd, bytes.data() + at, bytes.size() - at);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            result.error = errno;
            bytes.clear();
            break;
        }
        if (got == 0) {
            bytes.resize(at);
            result.state = FileRead::State::read;
            break;
        }
        at += static_cast<std::size_t>(got);
    }
    disk.close(fd);
    return result;
}

void removeLeftoverTemporaries(const std::filesystem::path& dir) {
    std::error_code error;
    const auto now = std::filesystem::file_time_type::clock::now();
    for (auto it = std::filesystem::recursive_directory_iterator(dir, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        const auto pid = writerOf(it->path().filename().string());
        if (!pid || *pid == ::getpid()) continue;
        const auto written = it->last_write_time(error);
        const bool old = !error && now - written > kLeftoverAge;
        if (processEnded(*pid) || old) std::filesystem::remove(it->path(), error);
        error.clear();
    }
}

void removeTemporariesOf(const std::filesystem::path& file, pid_t writer) {
    const std::string prefix = file.filename().string() + std::string(kTemporaryMark) + std::to_string(writer) + "-";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(prefix) && writerOf(name) == writer) {
            std::error_code ignored;
            std::filesystem::remove(entry.path(), ignored);
        }
    }
}

std::filesystem::path setAside(const std::filesystem::path& file, std::string_view suffix) {
    constexpr int kAttempts = 1000;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        auto aside = file;
        aside += std::string(suffix) + (attempt == 0 ? std::string() : "-" + std::to_string(attempt));
        if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return aside;
        if (errno != EEXIST) break;
    }
    return {};
}

}  // namespace qv::paths
