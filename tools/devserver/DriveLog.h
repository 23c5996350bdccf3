#pragma once
// The server's log of drives: the sample file's drives and, with
// `--drive-year` (or `--drive-years N`), years of generated drives of both
// sample cars (commutes, errands and weekend trips of several legs). Merges, renames and splits
// change it until a reset, as the real server's would.

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/json/Json.h"

namespace qv::devserver {

class DriveLog {
public:
    // Reads "drives.json"; `yearEndingMs` adds the `years` that end then.
    void load(const std::filesystem::path& dataDir, std::optional<double> yearEndingMs, int years = 1);
    void reset();

    // Newest first, filtered by car and by a start within [from, to].
    std::vector<Json> drives(const std::optional<std::string>& vin, double from, double to) const;
    std::size_t pageSize() const;
    // Whether it holds generated years of drives up to now (and not only the
    // sample file's, which tests count).
    bool upToNow() const { return year_; }
    std::optional<Json> drive(std::int64_t id) const;

    // Each answers the refusal's text, or nothing when it was done.
    std::optional<std::string> merge(const std::vector<std::int64_t>& ids, const std::optional<std::string>& name);
    std::optional<std::string> rename(std::int64_t id, const std::string& name);
    std::optional<std::string> split(std::int64_t id);

private:
    Json* find(std::int64_t id);
    std::vector<Json*> tripOf(const Json& drive);

    mutable std::mutex mutex_;
    std::vector<Json> initial_;
    std::vector<Json> drives_;
    bool year_ = false;
    double nextTripId_ = 90000;
};

// Drive samples of a generated drive from its row: a bowed line of positions
// from start to end with speed, power and consumption.
Json generatedDriveDetail(const Json& drive);
std::vector<Json> generateDriveYears(double yearEndingMs, int years = 1);

}  // namespace qv::devserver
