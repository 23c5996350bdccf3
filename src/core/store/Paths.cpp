#include "core/store/Paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <random>

namespace qv::paths {
namespace {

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

}  // namespace

std::filesystem::path configDir() { return xdgDir("XDG_CONFIG_HOME", ".config", "config"); }
std::filesystem::path cacheDir() { return xdgDir("XDG_CACHE_HOME", ".cache", "cache"); }

bool ensurePrivateDir(const std::filesystem::path& dir) {
    std::error_code error;
    if (std::filesystem::is_directory(dir, error)) return true;
    std::filesystem::create_directories(dir, error);
    if (error) return false;
    ::chmod(dir.c_str(), 0700);
    return true;
}

bool writeFileAtomically(const std::filesystem::path& file, std::string_view content) {
    if (!ensurePrivateDir(file.parent_path())) return false;
    static thread_local std::mt19937_64 random{std::random_device{}()};
    auto temporary = file;
    temporary += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(random());
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const char* data = content.data();
    std::size_t left = content.size();
    bool ok = true;
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    ok = ::close(fd) == 0 && ok;
    if (ok) ok = ::rename(temporary.c_str(), file.c_str()) == 0;
    if (!ok) ::unlink(temporary.c_str());
    return ok;
}

}  // namespace qv::paths
