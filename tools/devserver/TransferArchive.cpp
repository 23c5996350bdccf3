#include "TransferArchive.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace qv::devserver {
namespace {

constexpr int kManifestVersion = 1;
constexpr std::size_t kRowsPerBlock = 1024;
constexpr double kMinuteMs = 60'000;
constexpr std::size_t kLargestManifest = 1 << 20;
constexpr std::size_t kLargestList = 64 << 20;
constexpr const char* kReadingsHeader = "time,battery_level,speed\n";
constexpr std::string_view kExportReadme = "README.txt";
constexpr const char* kReadmeText =
    "Quorvel export\n"
    "==============\n"
    "\n"
    "quorvel-export.json  what this export holds: its format and version, when it\n"
    "                     was made (exported_at, ms since 1970), the period asked\n"
    "                     for (range) and each car with its count of drives and\n"
    "                     charges.\n"
    "\n"
    "Per car, in cars/<VIN>/:\n"
    "  drives.json        the car's drives, as the drive list answers them: start\n"
    "                     and end (ms since 1970), distance (miles), energy and\n"
    "                     places.\n"
    "  charges.json       the car's charging sessions: start and end, energy\n"
    "                     (kWh), cost, charger type and place.\n"
    "  readings.csv       the car's readings, one row a minute: time (ms since\n"
    "                     1970), battery_level (percent), speed (mph).\n"
    "\n"
    "Importing this export into a Quorvel server adds only what that server does\n"
    "not have yet; importing it twice adds nothing twice.\n";

std::string carFolder(const std::string& vin) { return "cars/" + vin + "/"; }

// A day of readings a minute apart, ending at `endMs`, each row as wide as
// the others, so that the rows can repeat to fill any size.
std::shared_ptr<const std::string> readingsBlock(double endMs) {
    auto block = std::make_shared<std::string>();
    char row[64];
    for (std::size_t i = 0; i < kRowsPerBlock; ++i) {
        const auto time = static_cast<long long>(endMs - double(kRowsPerBlock - i) * kMinuteMs);
        const int level = 90 - int(i * 60 / kRowsPerBlock);
        const int speed = int(i % 120);
        const int length = std::snprintf(row, sizeof row, "%013lld,%03d,%03d\n", time, level, speed);
        block->append(row, std::size_t(length));
    }
    return block;
}

// The archive of `entries`, the entry at `padded` repeating its block until
// the whole has `bytes` bytes; what the rows cannot fill goes into the
// archive's comment.
zip::Archive paddedArchive(std::vector<zip::Entry> entries, std::size_t padded, std::uint64_t bytes, double madeMs) {
    bytes = std::min(bytes, zip::kLargestArchive);
    const zip::Archive natural = zip::layOut(entries, madeMs);
    const auto& block = entries[padded].bytes.block;
    if (bytes <= natural.size() || !block || block->empty()) return natural;
    const std::uint64_t extra = bytes - natural.size();
    entries[padded].bytes.repeats += extra / block->size();
    return zip::layOut(entries, madeMs, std::size_t(extra % block->size()));
}

zip::Entry jsonEntry(std::string name, const Json& value) {
    return {std::move(name), {value.dump(2), nullptr, 0}, true};
}

std::optional<Json> jsonIn(const zip::Reader& reader, const std::string& name, std::size_t limit) {
    const zip::ReadEntry* entry = reader.find(name);
    if (!entry) return std::nullopt;
    const auto text = reader.extract(*entry, limit);
    if (!text) return std::nullopt;
    try {
        return parseJson(*text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The list under `key` of an entry (or the entry itself when it is a list).
std::optional<Json> listIn(const zip::Reader& reader, const std::string& name, const char* key) {
    auto json = jsonIn(reader, name, kLargestList);
    if (!json) return std::nullopt;
    if (json->is_object() && json->contains(key)) json = (*json)[key];
    if (!json->is_array()) return std::nullopt;
    return json;
}

double numberOr(const Json& object, const char* key, double fallback) {
    const auto found = object.find(key);
    return found != object.end() && found->is_number() ? found->get<double>() : fallback;
}

// One car of an export as its preview counts it; absent when its entries are missing or broken.
std::optional<Json> carReading(const zip::Reader& reader, const Json& listed, ArchiveReading::Rows& rows) {
    if (!listed.is_object() || !listed.contains("vin") || !listed["vin"].is_string()) return std::nullopt;
    const std::string vin = listed["vin"].get<std::string>();
    const auto drives = listIn(reader, carFolder(vin) + "drives.json", "drives");
    const auto charges = listIn(reader, carFolder(vin) + "charges.json", "sessions");
    const zip::ReadEntry* readings = reader.find(carFolder(vin) + "readings.csv");
    if (!drives || !charges || !readings) return std::nullopt;

    std::optional<double> from, to;
    const auto span = [&](double start, double end) {
        if (start > 0) from = std::min(from.value_or(start), start);
        if (end > 0) to = std::max(to.value_or(end), end);
    };
    double distance = 0, kwh = 0;
    std::int64_t fast = 0;
    for (const auto& drive : *drives) {
        if (!drive.is_object()) return std::nullopt;
        span(numberOr(drive, "started_at", 0), numberOr(drive, "ended_at", 0));
        distance += numberOr(drive, "distance", 0);
        rows.drives.push_back(drive.value("id", Json()).dump());
    }
    for (const auto& charge : *charges) {
        if (!charge.is_object()) return std::nullopt;
        span(numberOr(charge, "started_at", 0), numberOr(charge, "ended_at", 0));
        kwh += numberOr(charge, "kwh", 0);
        rows.charges.push_back(charge.value("id", Json()).dump());
        fast += charge.value("site_type", "") == "supercharger";
    }

    std::int64_t lines = 0;
    std::string firstRow;
    const bool whole = reader.stream(*readings, [&](std::string_view piece) {
        if (lines < 2) firstRow += piece.substr(0, 256);
        lines += std::count(piece.begin(), piece.end(), '\n');
    });
    if (!whole) return std::nullopt;
    Json car{{"vin", vin},
             {"name", listed.value("name", vin)},
             {"drives", std::int64_t(drives->size())},
             {"charges", std::int64_t(charges->size())},
             {"fast_charges", fast},
             {"distance_mi", distance},
             {"kwh", kwh},
             {"readings", std::max<std::int64_t>(lines - 1, 0)}};
    if (from) car["from"] = *from;
    if (to) car["to"] = *to;
    // The first row after the header starts with its time.
    if (const auto header = firstRow.find('\n'); header != std::string::npos && lines > 1) {
        try {
            car["readings_from"] = double(std::stoll(firstRow.substr(header + 1, 13)));
        } catch (const std::exception&) {
        }
    }
    return car;
}

}  // namespace

zip::Archive exportArchive(const std::vector<ExportCar>& cars, double exportedMs, const Json& range,
                           std::uint64_t bytes) {
    Json listed = Json::array();
    std::vector<zip::Entry> entries;
    entries.push_back({});  // the manifest, once the cars are counted
    for (const ExportCar& car : cars) {
        // The readings end with the car's own history, inside the period.
        double lastMs = 0;
        for (const auto* rows : {&car.drives, &car.charges})
            for (const Json& row : *rows) lastMs = std::max(lastMs, numberOr(row, "ended_at", 0));
        const auto block = readingsBlock(lastMs > 0 ? lastMs : exportedMs);
        listed.push_back(Json{{"vin", car.vin},
                              {"name", car.name},
                              {"drives", std::int64_t(car.drives.size())},
                              {"charges", std::int64_t(car.charges.size())}});
        entries.push_back(jsonEntry(carFolder(car.vin) + "drives.json", Json{{"drives", Json(car.drives)}}));
        entries.push_back(jsonEntry(carFolder(car.vin) + "charges.json", Json{{"sessions", Json(car.charges)}}));
        entries.push_back({carFolder(car.vin) + "readings.csv", {kReadingsHeader, block, 1}, false});
    }
    Json manifest{
        {"format", kExportFormat}, {"version", kManifestVersion}, {"exported_at", exportedMs}, {"cars", listed}};
    if (!range.empty()) manifest["range"] = range;
    entries[0] = jsonEntry(std::string(kExportManifest), manifest);
    entries.push_back({std::string(kExportReadme), {kReadmeText, nullptr, 0}, true});
    // The first car's readings grow to the size asked for.
    return paddedArchive(std::move(entries), cars.empty() ? 0 : 3, bytes, exportedMs);
}

zip::Archive foreignArchive(std::uint64_t bytes, double madeMs) {
    std::vector<zip::Entry> entries;
    entries.push_back(
        {"drives.csv", {"Started,Ended,Distance\n2024-05-02 08:10,2024-05-02 08:32,7.8\n", nullptr, 0}, true});
    entries.push_back({"readings.csv", {kReadingsHeader, readingsBlock(madeMs), 0}, false});
    return paddedArchive(std::move(entries), 1, bytes, madeMs);
}

ArchiveReading readArchive(std::string_view bytes) {
    ArchiveReading out;
    std::string why;
    const auto reader = zip::Reader::open(bytes, why);
    if (!reader) {
        out.errorCode = "unknown_format";
        out.message = "That file isn't a zip archive this server can read. " + why;
        return out;
    }
    if (!reader->find(kExportManifest)) return out;
    out.quorvelExport = true;
    const auto broken = [&](const std::string& what) {
        out.errorCode = "bad_export";
        out.message = "This Quorvel export is damaged: " + what;
        return out;
    };
    const auto manifest = jsonIn(*reader, std::string(kExportManifest), kLargestManifest);
    if (!manifest || !manifest->is_object() || manifest->value("format", "") != kExportFormat ||
        !manifest->contains("cars") || !(*manifest)["cars"].is_array())
        return broken("its manifest can't be read.");
    if (const auto at = manifest->find("exported_at"); at != manifest->end() && at->is_number())
        out.exportedAt = at->get<double>();
    for (const auto& listed : (*manifest)["cars"]) {
        ArchiveReading::Rows rows;
        auto car = carReading(*reader, listed, rows);
        if (!car) return broken("a car's drives, charges or readings are missing or broken.");
        out.cars.push_back(std::move(*car));
        out.rows.push_back(std::move(rows));
    }
    return out;
}

}  // namespace qv::devserver
