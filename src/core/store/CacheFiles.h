#pragma once
// Bytes the client can fetch again — the car list, a car's reading, the
// widgets' snapshots — kept one file per key in the cache folder, so that the
// preferences stay a few kilobytes and a large cache never slows a write of
// the member's settings. Keys may hold a server's VIN: file names are
// escaped, so no key reaches outside the folder.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/store/Paths.h"
#include "core/store/WriteResult.h"

namespace qv::cachefiles {

// "<cache folder>/kept".
std::filesystem::path folder();
// The file name of a key: letters, digits, "-" and "_" as they are, every
// other byte as "%XX" (so "." and ".." cannot come out), then ".kept".
std::string fileName(std::string_view key);

// The largest file `read` gives: never worth a stall of the main thread,
// which reads some at start (the largest answer kept, the car list of 3000
// cars, is ~200 KB; the Space backdrop's first frame ~1.6 MB).
inline constexpr std::size_t kMostBytes = std::size_t{4} << 20;
// Absent when missing, unreadable, larger than kMostBytes or not a regular
// file (a symbolic link is not followed out of the folder).
std::optional<std::string> read(std::string_view key);
// The same file mapped instead of read (writes replace files whole), for a
// large one read once: its pages are the system's own, not copied.
std::optional<paths::MappedFile> map(std::string_view key);
// A folder in the file's place is set aside first, so that the cache works again.
WriteResult write(std::string_view key, std::string_view bytes);
// Remove only files this code wrote: plain files under its names.
void remove(std::string_view key);
// Removes the entries whose key `doomed` picks; all of them without one.
void removeWhere(const std::function<bool(std::string_view key)>& doomed = {});
// Names of an earlier version (without ".kept") take the current form.
void adoptEarlierNames(const std::filesystem::path& dir);

}  // namespace qv::cachefiles
