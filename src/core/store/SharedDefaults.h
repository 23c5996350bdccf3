#pragma once
// A suite of keys in a JSON file that every deliverable of the client shares.
// Writes are atomic (temporary file and rename) under a file lock, so two
// processes never lose each other's keys; a read notices when another process
// changed the file and reloads it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/Json.h"

namespace qv {

class SharedDefaults {
public:
    explicit SharedDefaults(std::filesystem::path file);

    std::optional<Json> value(std::string_view key) const;
    bool contains(std::string_view key) const { return value(key).has_value(); }

    // Typed reads; a missing key or a value of another type reads as absent
    // (text), 0 (numbers) or false.
    std::optional<std::string> string(std::string_view key) const;
    double number(std::string_view key) const;
    std::int64_t integer(std::string_view key) const;
    bool boolean(std::string_view key) const;

    void set(std::string_view key, Json value);
    void remove(std::string_view key);
    std::vector<std::string> keys() const;

    // Read-modify-write of the whole suite under the file lock: nothing another
    // process writes meanwhile is lost, and increments are exact.
    void update(const std::function<void(Json& root)>& change);

    // Bytes kept under a key ("data" values such as cached answers).
    std::optional<std::string> data(std::string_view key) const { return string(key); }
    void setData(std::string_view key, std::string bytes) { set(key, Json(std::move(bytes))); }

    const std::filesystem::path& file() const { return file_; }

private:
    struct FileStamp {
        std::uintmax_t size = 0;
        std::int64_t mtimeNs = 0;
        std::uint64_t inode = 0;
        bool exists = false;
        bool operator==(const FileStamp&) const = default;
    };

    void reloadIfChanged() const;  // callers hold mutex_
    Json loadFile(FileStamp& stamp) const;
    FileStamp stampOf() const;

    std::filesystem::path file_;
    mutable std::mutex mutex_;
    mutable Json root_ = Json::object();
    mutable FileStamp stamp_;
    mutable bool loaded_ = false;
};

}  // namespace qv
