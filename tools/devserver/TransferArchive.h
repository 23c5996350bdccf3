#pragma once
// The export's zip as this server writes it from its sample cars, and what
// its import reads out of an uploaded zip. An export holds a manifest
// ("quorvel-export.json": the format, when it was made, the period and the
// cars) and, per car, "cars/<VIN>/drives.json", "cars/<VIN>/charges.json"
// and "cars/<VIN>/readings.csv", and a "README.txt" that says what each file
// holds; the first car's readings repeat until the
// archive has the size the transfer switches ask for. Any other zip counts
// as another program's export, which the import previews from its samples.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ZipArchive.h"
#include "core/json/Json.h"

namespace qv::devserver {

inline constexpr std::string_view kExportManifest = "quorvel-export.json";
inline constexpr std::string_view kExportFormat = "quorvel-export";

struct ExportCar {
    std::string vin;
    std::string name;
    std::vector<Json> drives;   // as the drive list answers them
    std::vector<Json> charges;  // as the charging sessions answer them
};

// The archive of `cars`, made at `exportedMs` for `range` ({} or from/to),
// at least `bytes` long: exactly that long when the cars take less.
zip::Archive exportArchive(const std::vector<ExportCar>& cars, double exportedMs, const Json& range,
                           std::uint64_t bytes);

// Another program's export of exactly `bytes` bytes (at least its smallest):
// a real zip without this server's manifest, for the tests' uploads.
zip::Archive foreignArchive(std::uint64_t bytes, double madeMs);

// What the import's analysis found in an upload.
struct ArchiveReading {
    // Set when the import cannot go on: "unknown_format" (not a zip this
    // server reads) or "bad_export" (an export with a broken part), with the
    // sentence that says why.
    std::optional<std::string> errorCode;
    std::string message;
    bool quorvelExport = false;
    std::optional<double> exportedAt;
    // Per car of an export: vin, name, from, to, drives, charges,
    // fast_charges, distance_mi, kwh, readings, readings_from.
    Json cars = Json::array();
    // Per car, in the same order: the ids of its drives and charges (as
    // JSON text: a drive's is a number, a charge's a text), which the
    // analysis compares with what the server already has.
    struct Rows {
        std::vector<std::string> drives;
        std::vector<std::string> charges;
    };
    std::vector<Rows> rows;
};
ArchiveReading readArchive(std::string_view bytes);

}  // namespace qv::devserver
