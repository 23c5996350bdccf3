#include "DriveLog.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "Days.h"

namespace qv::devserver {

namespace {
// The sample file fills three pages; a year pages like the real server.
constexpr std::size_t kSamplePageSize = 3;
constexpr std::size_t kYearPageSize = 250;

std::int64_t idOf(const Json& drive) { return drive.value("id", std::int64_t(0)); }
constexpr double kSampleDriveOwnsMs = kDayMs / 2;
}  // namespace

void DriveLog::load(const std::filesystem::path& dataDir, std::optional<double> yearEndingMs, int years) {
    std::vector<Json> drives;
    std::ifstream in(dataDir / "drives.json", std::ios::binary);
    std::ostringstream text;
    if (in && text << in.rdbuf()) {
        try {
            const Json file = parseJson(text.str());
            if (file.contains("drives") && file["drives"].is_array())
                for (const auto& row : file["drives"]) drives.push_back(row);
        } catch (const DecodeError&) {
        }
    }
    if (yearEndingMs) {
        // The half day around a drive of the sample file is that drive's own:
        // two stories of one car at once would send its battery up and down
        // between drives.
        const std::vector<Json> told = drives;
        const auto clear = [&](const Json& row) {
            return std::none_of(told.begin(), told.end(), [&](const Json& sample) {
                return sample.value("vin", "") == row.value("vin", "") &&
                       std::fabs(sample.value("started_at", 0.0) - row.value("started_at", 0.0)) < kSampleDriveOwnsMs;
            });
        };
        for (auto& row : generateDriveYears(*yearEndingMs, years))
            if (clear(row)) drives.push_back(std::move(row));
        std::stable_sort(drives.begin(), drives.end(), [](const Json& a, const Json& b) {
            return a.value("started_at", 0.0) > b.value("started_at", 0.0);
        });
    }
    std::lock_guard lock(mutex_);
    year_ = yearEndingMs.has_value();
    initial_ = drives;
    drives_ = std::move(drives);
}

void DriveLog::reset() {
    std::lock_guard lock(mutex_);
    drives_ = initial_;
}

std::vector<Json> DriveLog::drives(const std::optional<std::string>& vin, double from, double to) const {
    std::lock_guard lock(mutex_);
    std::vector<Json> rows;
    for (const auto& row : drives_) {
        const double started = row.value("started_at", 0.0);
        if (vin && row.value("vin", "") != *vin) continue;
        if (started < from || started > to) continue;
        rows.push_back(row);
    }
    return rows;
}

std::size_t DriveLog::pageSize() const {
    std::lock_guard lock(mutex_);
    return year_ ? kYearPageSize : kSamplePageSize;
}

std::optional<Json> DriveLog::drive(std::int64_t id) const {
    std::lock_guard lock(mutex_);
    for (const auto& row : drives_)
        if (idOf(row) == id) return row;
    return std::nullopt;
}

Json* DriveLog::find(std::int64_t id) {
    for (auto& row : drives_)
        if (idOf(row) == id) return &row;
    return nullptr;
}

std::vector<Json*> DriveLog::tripOf(const Json& drive) {
    std::vector<Json*> legs;
    if (!drive.contains("trip_id")) return legs;
    for (auto& row : drives_)
        if (row.value("vin", "") == drive.value("vin", "") && row.contains("trip_id") &&
            row["trip_id"] == drive["trip_id"])
            legs.push_back(&row);
    return legs;
}

std::optional<std::string> DriveLog::merge(const std::vector<std::int64_t>& ids,
                                           const std::optional<std::string>& name) {
    std::lock_guard lock(mutex_);
    std::vector<Json*> legs;
    for (const auto id : ids)
        if (Json* row = find(id)) legs.push_back(row);
    if (legs.empty()) return std::nullopt;  // drives this sample does not hold: nothing to record
    const std::string vin = legs.front()->value("vin", "");
    if (std::any_of(legs.begin(), legs.end(), [&](const Json* row) { return row->value("vin", "") != vin; }))
        return "A trip is one car's drives.";
    const double trip = nextTripId_++;
    for (Json* row : legs) {
        row->erase("trip_name");
        (*row)["trip_id"] = trip;
        if (name && !name->empty()) (*row)["trip_name"] = *name;
    }
    return std::nullopt;
}

std::optional<std::string> DriveLog::rename(std::int64_t id, const std::string& name) {
    std::lock_guard lock(mutex_);
    Json* row = find(id);
    if (!row) return std::nullopt;
    if (!row->contains("trip_id")) return "This drive is not part of a trip.";
    for (Json* leg : tripOf(*row)) {
        if (name.empty())
            leg->erase("trip_name");
        else
            (*leg)["trip_name"] = name;
    }
    return std::nullopt;
}

std::optional<std::string> DriveLog::split(std::int64_t id) {
    std::lock_guard lock(mutex_);
    Json* row = find(id);
    if (!row) return std::nullopt;
    if (!row->contains("trip_id")) return "This drive is not part of a trip.";
    const Json copy = *row;
    for (Json* leg : tripOf(copy)) {
        leg->erase("trip_id");
        leg->erase("trip_name");
    }
    return std::nullopt;
}

}  // namespace qv::devserver
