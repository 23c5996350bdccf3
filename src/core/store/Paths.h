#pragma once
// Where the client keeps its files: XDG folders, or one root for tests and
// several profiles (QUORVEL_HOME).

#include <filesystem>

namespace qv::paths {

// $QUORVEL_HOME/config, else $XDG_CONFIG_HOME/quorvel, else ~/.config/quorvel.
std::filesystem::path configDir();
// $QUORVEL_HOME/cache, else $XDG_CACHE_HOME/quorvel, else ~/.cache/quorvel.
std::filesystem::path cacheDir();

// Creates a folder and its parents with mode 0700; false when that failed.
bool ensurePrivateDir(const std::filesystem::path& dir);

// Writes a file beside its target and renames it into place (mode 0600), so
// that a reader sees the old or the new content, never a part.
bool writeFileAtomically(const std::filesystem::path& file, std::string_view content);

}  // namespace qv::paths
