#pragma once
// Where the client keeps its files: XDG folders, or one root for tests and
// several profiles (QUORVEL_HOME).

#include <sys/stat.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

#include "core/store/WriteResult.h"

namespace qv::paths {

// $QUORVEL_HOME/config, else $XDG_CONFIG_HOME/quorvel, else ~/.config/quorvel.
std::filesystem::path configDir();
// $QUORVEL_HOME/cache, else $XDG_CACHE_HOME/quorvel, else ~/.cache/quorvel.
std::filesystem::path cacheDir();

// Creates a folder and every missing parent with mode 0700.
WriteResult ensurePrivateDir(const std::filesystem::path& dir);

// Writes a file beside its target, flushes it and renames it into place (mode
// 0600), so that a reader sees the old or the new content, never a part.
// `mayReplace`, asked just before the rename, can call it off (ENOLCK): a
// writer whose lock was passed by while it was stopped must not land.
WriteResult writeFileAtomically(const std::filesystem::path& file, std::string_view content,
                                const std::function<bool()>& mayReplace = {});

// What reading a file gave: its bytes, or why not. Only a regular file is
// read (opened without blocking, so a FIFO in its place cannot hang the
// reader); a folder, pipe or socket is `notRegular`, and so is a symbolic
// link where links are not followed. A file past `mostBytes` is not read.
struct FileRead {
    enum class State { read, missing, notRegular, tooLarge, failed };
    State state = State::failed;
    std::string bytes;
    int error = 0;        // errno of a failed read
    struct stat info {};  // of the file read
};
struct ReadLimits {
    bool followLinks = true;
    std::size_t mostBytes = std::numeric_limits<std::size_t>::max();
};
FileRead readRegularFile(const std::filesystem::path& file, ReadLimits limits = {});

// Moves whatever is at `file` (a file, a folder, a link, a pipe) to `file`
// with `suffix`, or with `suffix` and "-1", "-2", … when that name is taken:
// an earlier copy is never overwritten. The name it went to, or empty with
// errno set when it could not be moved.
std::filesystem::path setAside(const std::filesystem::path& file, std::string_view suffix);

// A regular file's bytes mapped read-only, as `readRegularFile` would read
// them: nothing is copied, and only the pages looked at are brought in. Only
// for files replaced by a rename, never rewritten in place: bytes cut off
// under the mapping could no longer be read.
class MappedFile {
public:
    MappedFile() = default;
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();
    std::string_view bytes() const;

private:
    friend struct FileMapped mapRegularFile(const std::filesystem::path& file, ReadLimits limits);
    void* address_ = nullptr;
    std::size_t size_ = 0;
};
struct FileMapped {
    FileRead::State state = FileRead::State::failed;
    MappedFile file;
    int error = 0;
};
FileMapped mapRegularFile(const std::filesystem::path& file, ReadLimits limits = {});

// Removes, anywhere under `dir`, the temporary files of writes whose process
// ended before renaming them (killed mid-write); a live writer's are kept.
void removeLeftoverTemporaries(const std::filesystem::path& dir);
// Removes the temporary files that process `writer` made for `file`: a writer
// passed by while stopped must find nothing to rename when it resumes.
void removeTemporariesOf(const std::filesystem::path& file, pid_t writer);

}  // namespace qv::paths
