#include "core/store/CacheFiles.h"

#include <unistd.h>

#include <cerrno>
#include <vector>

#include "core/store/Paths.h"
#include "core/store/Store.h"

namespace qv::cachefiles {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

bool plain(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The key a file name stands for; absent for names this code did not make.
std::optional<std::string> keyOf(std::string_view name) {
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

}  // namespace

std::filesystem::path folder() { return Store::cacheDir() / "kept"; }

std::string fileName(std::string_view key) {
    std::string name;
    for (unsigned char c : key) {
        if (plain(c)) {
            name += static_cast<char>(c);
        } else {
            name += '%';
            name += kHex[c >> 4];
            name += kHex[c & 0xF];
        }
    }
    return name;
}

std::optional<std::string> read(std::string_view key) {
    if (key.empty()) return std::nullopt;
    auto file = paths::readRegularFile(folder() / fileName(key));
    if (file.state != paths::FileRead::State::read) return std::nullopt;
    return std::move(file.bytes);
}

WriteResult write(std::string_view key, std::string_view bytes) {
    if (key.empty()) return {EINVAL};
    return paths::writeFileAtomically(folder() / fileName(key), bytes);
}

void remove(std::string_view key) {
    if (key.empty()) return;
    std::error_code error;
    std::filesystem::remove(folder() / fileName(key), error);
}

void removeWhere(const std::function<bool(std::string_view key)>& doomed) {
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder(), error)) {
        const auto key = keyOf(entry.path().filename().string());
        if (key && (!doomed || doomed(*key))) files.push_back(entry.path());
    }
    for (const auto& file : files) std::filesystem::remove(file, error);
}

}  // namespace qv::cachefiles
