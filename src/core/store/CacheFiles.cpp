#include "core/store/CacheFiles.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "core/log/Log.h"
#include "core/store/Paths.h"
#include "core/store/Store.h"

namespace qv::cachefiles {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";
// Ends every name this code writes: an escaped key holds no ".", so nothing
// else in the folder (a folder set aside, a file of another program) reads as
// one of ours, and a sign-out removes only what the cache wrote.
constexpr std::string_view kSuffix = ".kept";
constexpr int kAsideAttempts = 100;

bool plain(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The key an escaped name stands for; absent for names this code did not make.
std::optional<std::string> unescaped(std::string_view name) {
    std::string key;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (plain(c)) {
            key += static_cast<char>(c);
            continue;
        }
        if (c != '%' || i + 2 >= name.size()) return std::nullopt;
        const int high = hexValue(name[i + 1]);
        const int low = hexValue(name[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        key += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return key;
}

std::optional<std::string> keyOf(std::string_view name) {
    if (!name.ends_with(kSuffix)) return std::nullopt;
    name.remove_suffix(kSuffix.size());
    return unescaped(name);
}

// Whether the entry is a file this code could have written: a plain file (no
// link, folder or pipe) under one of its names.
bool oursAt(const std::filesystem::directory_entry& entry) {
    std::error_code error;
    return entry.symlink_status(error).type() == std::filesystem::file_type::regular &&
           keyOf(entry.path().filename().string()).has_value();
}

// Something else where a kept file belongs (a folder): moved aside, never
// removed, so that the cache can write there again.
bool setAside(const std::filesystem::path& file) {
    for (int attempt = 0; attempt < kAsideAttempts; ++attempt) {
        auto aside = file;
        aside += attempt == 0 ? std::string(".aside") : ".aside-" + std::to_string(attempt);
        if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) {
            log::error("store", "something in the place of a cache file was set aside as " + aside.filename().string());
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

}  // namespace

std::filesystem::path folder() { return Store::cacheDir() / "kept"; }

std::string fileName(std::string_view key) {
    std::string name;
    name.reserve(key.size() + kSuffix.size());
    for (unsigned char c : key) {
        if (plain(c)) {
            name += static_cast<char>(c);
        } else {
            name += '%';
            name += kHex[c >> 4];
            name += kHex[c & 0xF];
        }
    }
    name += kSuffix;
    return name;
}

std::optional<std::string> read(std::string_view key) {
    if (key.empty()) return std::nullopt;
    // Inside the folder only: a link in a key's place is not followed.
    auto file = paths::readRegularFile(folder() / fileName(key), {.followLinks = false, .mostBytes = kMostBytes});
    if (file.state != paths::FileRead::State::read) return std::nullopt;
    return std::move(file.bytes);
}

std::optional<paths::MappedFile> map(std::string_view key) {
    if (key.empty()) return std::nullopt;
    auto file = paths::mapRegularFile(folder() / fileName(key), {.followLinks = false, .mostBytes = kMostBytes});
    if (file.state != paths::FileRead::State::read) return std::nullopt;
    return std::move(file.file);
}

WriteResult write(std::string_view key, std::string_view bytes) {
    if (key.empty()) return {EINVAL};
    const auto file = folder() / fileName(key);
    auto result = paths::writeFileAtomically(file, bytes);
    if (!result && (result.error == EISDIR || result.error == ENOTEMPTY) && setAside(file))
        result = paths::writeFileAtomically(file, bytes);
    return result;
}

void remove(std::string_view key) {
    if (key.empty()) return;
    const std::filesystem::directory_entry entry(folder() / fileName(key));
    std::error_code error;
    if (oursAt(entry)) std::filesystem::remove(entry.path(), error);
}

void removeWhere(const std::function<bool(std::string_view key)>& doomed) {
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder(), error)) {
        if (!oursAt(entry)) continue;
        const auto key = keyOf(entry.path().filename().string());
        if (!doomed || doomed(*key)) files.push_back(entry.path());
    }
    for (const auto& file : files) std::filesystem::remove(file, error);
}

void adoptEarlierNames(const std::filesystem::path& dir) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
        const std::string name = entry.path().filename().string();
        std::error_code ignored;
        if (entry.symlink_status(ignored).type() != std::filesystem::file_type::regular) continue;
        if (name.find('.') != std::string::npos || !unescaped(name)) continue;
        auto renamed = entry.path();
        renamed += kSuffix;
        ::renameat2(AT_FDCWD, entry.path().c_str(), AT_FDCWD, renamed.c_str(), RENAME_NOREPLACE);
    }
}

}  // namespace qv::cachefiles
