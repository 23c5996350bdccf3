#pragma once
// Where the client keeps its files: XDG folders, or one root for tests and
// several profiles (QUORVEL_HOME).

#include <sys/stat.h>

#include <filesystem>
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
WriteResult writeFileAtomically(const std::filesystem::path& file, std::string_view content);

// What reading a file gave: its bytes, or why not. Only a regular file is
// read (opened without blocking, so a FIFO in its place cannot hang the
// reader); a folder, pipe or socket is `notRegular`.
struct FileRead {
    enum class State { read, missing, notRegular, failed };
    State state = State::failed;
    std::string bytes;
    int error = 0;        // errno of a failed read
    struct stat info {};  // of the file read
};
FileRead readRegularFile(const std::filesystem::path& file);

// Removes, anywhere under `dir`, the temporary files of writes whose process
// ended before renaming them (killed mid-write); a live writer's are kept.
void removeLeftoverTemporaries(const std::filesystem::path& dir);

}  // namespace qv::paths
