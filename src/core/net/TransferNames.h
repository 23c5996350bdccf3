#pragma once
// The names of the files a transfer writes. A name from the server never
// chooses where a file goes: it is reduced to a plain base name, or refused.

#include <optional>
#include <string>
#include <string_view>

namespace qv {

// The longest file name the common Linux file systems store (NAME_MAX), in bytes.
inline constexpr std::size_t kLongestFileName = 255;

// A job's "file_name" as it may name the downloaded archive: ends with ".zip"
// (case-sensitive) after at least one character, holds no "/", "\\", "..",
// NUL or other control character, and fits a file system's name (255 bytes
// of UTF-8). Anything else is refused whole.
bool isUsableArchiveName(std::string_view name);

// The server's suggested download name reduced to a safe base name: the part
// after the last "/" or "\\", control characters dropped; absent when what is
// left is not a usable archive name.
std::optional<std::string> safeArchiveBaseName(std::string_view name);

// The file name of a "Content-Disposition" field ("attachment;
// filename=\"a b.zip\""); absent when it names none.
std::optional<std::string> dispositionFileName(std::string_view field);

// "Quorvel-export-2026-12-15.zip": the day of `nowMs` in UTC.
std::string datedExportName(double nowMs);

// The downloaded archive's name: the job's name when usable, else the
// server's suggested name when it reduces to a usable one, else the dated name.
std::string exportFileName(const std::optional<std::string>& jobName, const std::optional<std::string>& disposition,
                           double nowMs);

}  // namespace qv
