// Imports and exports as jobs: an upload is read as a zip and analysed over
// a few polls into a preview (of the cars of a Quorvel export, what this
// server has already counted as duplicates, else of two sample cars with
// duplicates); a commit writes over a few polls and
// lists the new imports; an export packs the sample cars over a few polls
// into a real zip, served in chunks. Each step can be made to fail through
// "/__control/transfer".

#include <algorithm>
#include <memory>
#include <set>

#include "ChargingRoutes.h"
#include "Clock.h"
#include "Routes.h"
#include "TransferArchive.h"

namespace qv::devserver {
namespace {

constexpr const char* kNovaVin = "5YJ3E7EB2NF000001";
constexpr const char* kCometVin = "7SAYGDEE9PF000002";
constexpr std::size_t kArchiveChunk = 64 * 1024;

constexpr double kTransferDay = 86'400'000.0;

Json seededImports() {
    const double now = nowMs();
    return Json::array({
        Json{{"id", 201},
             {"vin", kNovaVin},
             {"name", "Nova"},
             {"source", "tessie"},
             {"file_name", "tessie-nova.zip"},
             {"range_from", now - 900 * kTransferDay},
             {"range_to", now - 540 * kTransferDay},
             {"drives", 412},
             {"charges", 168},
             {"readings", 91234},
             {"distance", 7421.5},
             {"kwh", 1893.2},
             {"created_at", now - 530 * kTransferDay},
             {"can_remove", true}},
        Json{{"id", 202},
             {"vin", kCometVin},
             {"source", "quorvel"},
             {"file_name", "Quorvel-export-2024-05-02.zip"},
             {"range_from", now - 700 * kTransferDay},
             {"range_to", now - 600 * kTransferDay},
             {"drives", 0},
             {"created_at", now - 590 * kTransferDay}},
    });
}

Json& importsOf(TransferBook& book) {
    if (!book.imports) book.imports = seededImports();
    return *book.imports;
}

Reply stepFailure(const std::string& step) {
    return errorReply(500, "transfer_failed", "The server could not " + step + " right now.");
}

bool failing(TransferBook& book, const char* step) { return book.switches.fail.contains(step); }

void failJob(TransferBook& book, Json& job) {
    job["status"] = "failed";
    job.erase("phase");
    if (book.switches.error) job["error"] = *book.switches.error;
    if (book.switches.message) job["message"] = *book.switches.message;
}

Json previewCar(const char* vin, const char* name, const std::string& source, double now) {
    const bool nova = std::string_view(vin) == kNovaVin;
    Json car{{"vin", vin},
             {"name", name},
             {"from", now - (nova ? 900 : 400) * kTransferDay},
             {"to", now - (nova ? 30 : 10) * kTransferDay},
             {"samples", nova ? 1'284'512 : 402'117},
             {"native_start", now - 120 * kTransferDay},
             {"drives", nova ? 1'204 : 311},
             {"charges", nova ? 388 : 97},
             {"fast_charges", nova ? 41 : 12},
             {"distance_mi", nova ? 18'240.6 : 4'410.2},
             {"kwh", nova ? 5'212.4 : 1'318.9},
             {"readings", nova ? 2'612'004 : 512'330},
             {"readings_from", now - 365 * kTransferDay},
             {"retention_days", 365},
             {"events", nova ? 57 : 0},
             {"source", source}};
    car["skipped"] = Json{{"drives_after_start", nova ? 38 : 4},
                          {"charges_after_start", nova ? 11 : 2},
                          {"readings_old", nova ? 340'118 : 0},
                          {"open_drives", nova ? 1 : 0}};
    car["duplicates"] = nova ? Json{{"drives", 412}, {"charges", 168}, {"readings", 1'200}}
                             : Json{{"events", 3}, {"readings", 2'500'000}};
    if (nova)
        car["replaces"] = Json::array({Json{{"id", 201},
                                            {"created_at", now - 530 * kTransferDay},
                                            {"from", now - 900 * kTransferDay},
                                            {"to", now - 540 * kTransferDay}}});
    return car;
}

// The cars of this server's own export as the preview lists them: all of it
// new (the server keeps imports apart from its sample history).
// A Quorvel export compared with what this server has: what it holds
// already is counted as duplicates and left out, so the server's own fresh
// export brings nothing new.
Json exportPreviewCars(const ServerState& state, const ArchiveReading& archive, double now) {
    const Json charging = chargingSessions(state);
    const double nativeStart = now - 120 * kTransferDay;
    Json cars = Json::array();
    for (std::size_t i = 0; i < archive.cars.size(); ++i) {
        Json car = archive.cars[i];
        const std::string vin = car.value("vin", std::string());
        std::set<std::string> haveDrives, haveCharges;
        for (const Json& drive : state.driveLog.drives(vin, 0, 1e300))
            haveDrives.insert(drive.value("id", Json()).dump());
        for (const Json& session : charging)
            if (session.value("vin", std::string()) == vin) haveCharges.insert(session.value("id", Json()).dump());
        const auto& rows = archive.rows[i];
        const auto known = [](const std::vector<std::string>& ids, const std::set<std::string>& have) {
            return std::int64_t(
                std::count_if(ids.begin(), ids.end(), [&](const std::string& id) { return have.count(id) > 0; }));
        };
        const std::int64_t oldDrives = known(rows.drives, haveDrives);
        const std::int64_t oldCharges = known(rows.charges, haveCharges);
        // The server records readings itself from its start on: those of the export are here already.
        const bool readingsHere = car.value("readings_from", 0.0) >= nativeStart;
        const std::int64_t oldReadings = readingsHere ? car.value("readings", std::int64_t{0}) : 0;
        car["drives"] = car.value("drives", std::int64_t{0}) - oldDrives;
        car["charges"] = car.value("charges", std::int64_t{0}) - oldCharges;
        car["readings"] = car.value("readings", std::int64_t{0}) - oldReadings;
        car["samples"] = archive.cars[i]["readings"];
        car["native_start"] = nativeStart;
        car["retention_days"] = 365;
        car["events"] = 0;
        car["source"] = "quorvel";
        car["skipped"] =
            Json{{"drives_after_start", 0}, {"charges_after_start", 0}, {"readings_old", 0}, {"open_drives", 0}};
        car["duplicates"] = Json{{"drives", oldDrives}, {"charges", oldCharges}, {"readings", oldReadings}};
        cars.push_back(std::move(car));
    }
    return cars;
}

Json newJob(TransferBook& book, const std::string& kind, std::int64_t memberId) {
    const std::string id = (kind == "import" ? "imp-" : "exp-") + std::to_string(book.nextJob++);
    Json job{{"id", id}, {"kind", kind}, {"status", "working"}, {"phase", "queued"}, {"progress", 0.0}};
    book.jobs[id] = TransferJobState{kind, job, memberId, 0, false};
    return job;
}

// ---- the import -------------------------------------------------------------

Reply upload(ServerState& state, const RouteRequest& request) {
    if (request.member->demo) return errorReply(403, "demo", "This demo is read-only");
    const auto source = param(request, "source").value_or("auto");
    if (source != "auto" && source != "tessie" && source != "quorvel")
        return invalidRequest("The source is auto, tessie or quorvel.");
    if (!request.http.get_header_value("Content-Type").starts_with("application/zip"))
        return errorReply(415, "unsupported_media_type", "Send the archive as application/zip.");
    const auto name = param(request, "name").value_or("export.zip");
    const std::string& body = request.http.body;
    // Whatever the file is, its analysis says so (a text named .zip fails at
    // reading it, as a real server's does). Read before the book is locked:
    // a large upload takes a moment.
    auto reading = std::make_shared<const ArchiveReading>(readArchive(body));
    return state.transfers.with([&](TransferBook& book) {
        if (failing(book, "upload")) return stepFailure("take the file");
        if (double(body.size()) > book.switches.maxBytes)
            return errorReply(413, "too_large", "That file is larger than this server takes.");
        Json job = newJob(book, "import", request.member->id);
        job["file_name"] = name;
        job["source"] = source;
        job["size"] = double(body.size());
        job["received"] = double(body.size());
        job["expected"] = double(body.size());
        auto& entry = book.jobs[job["id"].get<std::string>()];
        entry.job = job;
        entry.upload = reading;
        return jsonReply(200, Json{{"job", job}});
    });
}

void advanceImport(const ServerState& state, TransferBook& book, TransferJobState& entry) {
    Json& job = entry.job;
    const std::string status = job["status"].get<std::string>();
    if (status != "working" && status != "writing") return;
    ++entry.polls;
    const double share = std::min(1.0, double(entry.polls) / double(book.switches.polls + 1));
    if (status == "working") {
        job["phase"] = entry.polls <= 1 ? "reading" : "timeline";
        job["progress"] = share;
        if (entry.polls <= book.switches.polls) return;
        if (failing(book, "analyze")) return failJob(book, job);
        const ArchiveReading& archive = *entry.upload;
        if (archive.errorCode) {
            job["status"] = "failed";
            job.erase("phase");
            job["error"] = *archive.errorCode;
            job["message"] = archive.message;
            return;
        }
        const double now = nowMs();
        const std::string source = job.value("source", "auto");
        const std::string detected = source != "auto" ? source : (archive.quorvelExport ? "quorvel" : "tessie");
        job["status"] = "ready";
        job["phase"] = "ready";
        job["progress"] = 1.0;
        job["detected"] = detected;
        if (archive.quorvelExport && detected == "quorvel") {
            job["preview"] = Json{{"source", detected}, {"cars", exportPreviewCars(state, archive, now)}};
            if (archive.exportedAt) job["preview"]["exported_at"] = *archive.exportedAt;
        } else {
            job["preview"] = Json{{"source", detected},
                                  {"cars", Json::array({previewCar(kNovaVin, "Nova", detected, now),
                                                        previewCar(kCometVin, "Comet", detected, now)})},
                                  {"not_yours", Json::array({"5YJSA1E26MF000003"})}};
            if (detected == "quorvel") job["preview"]["exported_at"] = now - 2 * kTransferDay;
        }
        entry.polls = 0;
        return;
    }
    const char* phases[] = {"drives", "charges", "events", "readings"};
    job["phase"] = phases[std::min(entry.polls - 1, 3)];
    job["progress"] = share;
    if (entry.polls <= book.switches.polls) return;
    if (failing(book, "write")) return failJob(book, job);
    const double now = nowMs();
    Json cars = Json::array();
    for (const auto& car : job["preview"]["cars"]) {
        const std::int64_t importId = book.nextImport++;
        cars.push_back(Json{{"vin", car["vin"]},
                            {"name", car["name"]},
                            {"import_id", importId},
                            {"drives", car["drives"]},
                            {"charges", car["charges"]},
                            {"events", car["events"]},
                            {"readings", car["readings"]},
                            {"distance_mi", car["distance_mi"]},
                            {"kwh", car["kwh"]},
                            {"source", car["source"]}});
        importsOf(book).push_back(Json{{"id", importId},
                                       {"vin", car["vin"]},
                                       {"name", car["name"]},
                                       {"source", car["source"]},
                                       {"file_name", job.value("file_name", "export.zip")},
                                       {"range_from", car["from"]},
                                       {"range_to", car["to"]},
                                       {"drives", car["drives"]},
                                       {"charges", car["charges"]},
                                       {"readings", car["readings"]},
                                       {"distance", car["distance_mi"]},
                                       {"kwh", car["kwh"]},
                                       {"created_at", now},
                                       {"can_remove", true}});
    }
    job["status"] = "done";
    job["phase"] = "done";
    job["progress"] = 1.0;
    job["result"] = Json{{"cars", cars}};
}

// The member's sample cars with their drives and charging sessions in `range`.
std::vector<ExportCar> exportCars(const ServerState& state, const Json& range) {
    const double from = range.value("from", 0.0);
    const double to = range.value("to", 1e300);
    std::vector<ExportCar> cars;
    const auto summary = readSampleJson(state, "summary.json");
    const Json charging = chargingSessions(state);
    if (!summary || !summary->contains("vehicles")) return cars;
    for (const auto& vehicle : (*summary)["vehicles"]) {
        ExportCar car;
        car.vin = vehicle.value("vin", "");
        car.name = vehicle.value("name", car.vin);
        car.drives = state.driveLog.drives(car.vin, from, to);
        for (const auto& session : charging) {
            const double started = session.value("started_at", 0.0);
            if (session.value("vin", "") == car.vin && started >= from && started <= to) car.charges.push_back(session);
        }
        cars.push_back(std::move(car));
    }
    return cars;
}

void advanceExport(const ServerState& state, TransferBook& book, TransferJobState& entry) {
    Json& job = entry.job;
    if (job["status"] != "working") return;
    ++entry.polls;
    const char* phases[] = {"account", "drives", "charges", "events", "readings", "packing"};
    job["phase"] = phases[std::min(entry.polls - 1, 5)];
    job["car"] = entry.polls % 2 == 1 ? kNovaVin : kCometVin;
    job["progress"] = std::min(1.0, double(entry.polls) / double(book.switches.polls + 1));
    if (entry.polls <= book.switches.polls) return;
    if (failing(book, "build")) return failJob(book, job);
    const double now = nowMs();
    const Json range = job.value("range", Json::object());
    const std::vector<ExportCar> cars = exportCars(state, range);
    entry.archive =
        std::make_shared<const zip::Archive>(exportArchive(cars, now, range, std::uint64_t(book.switches.exportBytes)));
    const std::string name = "Quorvel-export-" + std::to_string(book.nextJob) + ".zip";
    job["status"] = "done";
    job["phase"] = "done";
    job["progress"] = 1.0;
    job.erase("car");
    job["size"] = double(entry.archive->size());
    job["file_name"] = name;
    Json result{{"file_name", name}, {"expires_at", now + kTransferDay}};
    if (!range.empty()) result["range"] = range;
    result["cars"] = Json::array();
    for (const ExportCar& car : cars)
        result["cars"].push_back(Json{{"vin", car.vin},
                                      {"name", car.name},
                                      {"drives", std::int64_t(car.drives.size())},
                                      {"charges", std::int64_t(car.charges.size())}});
    job["result"] = result;
}

// Finds a job of this member and kind; absent otherwise.
TransferJobState* findJob(TransferBook& book, const RouteRequest& request, const std::string& kind) {
    const auto found = book.jobs.find(request.params.at("id"));
    if (found == book.jobs.end() || found->second.kind != kind || found->second.memberId != request.member->id)
        return nullptr;
    return &found->second;
}

Reply noSuchJob() { return errorReply(404, "not_found", "No such job."); }

Reply pollImport(ServerState& state, const RouteRequest& request) {
    return state.transfers.with([&](TransferBook& book) {
        auto* entry = findJob(book, request, "import");
        if (!entry) return noSuchJob();
        advanceImport(state, book, *entry);
        return jsonReply(200, Json{{"job", entry->job}});
    });
}

Reply commitImport(ServerState& state, const RouteRequest& request) {
    if (request.member->demo) return errorReply(403, "demo", "This demo is read-only");
    return state.transfers.with([&](TransferBook& book) {
        if (failing(book, "commit")) return stepFailure("start writing the import");
        auto* entry = findJob(book, request, "import");
        if (!entry) return noSuchJob();
        if (entry->job["status"] != "ready") return errorReply(409, "not_ready", "The archive hasn't been read yet.");
        entry->job["status"] = "writing";
        entry->job["phase"] = "preparing";
        entry->job["progress"] = 0.0;
        entry->polls = 0;
        entry->committed = true;
        return jsonReply(200, Json{{"job", entry->job}});
    });
}

Reply deleteJob(ServerState& state, const RouteRequest& request, const std::string& kind) {
    return state.transfers.with([&](TransferBook& book) {
        if (!findJob(book, request, kind)) return noSuchJob();
        book.jobs.erase(request.params.at("id"));
        return okReply();
    });
}

Reply deleteImportJob(ServerState& state, const RouteRequest& request) { return deleteJob(state, request, "import"); }

Reply listImports(ServerState& state, const RouteRequest& request) {
    return state.transfers.with([&](TransferBook& book) {
        if (failing(book, "list")) return stepFailure("list the imports");
        const Json imports = request.member->demo ? Json::array() : importsOf(book);
        return jsonReply(200, Json{{"imports", imports}, {"max_bytes", book.switches.maxBytes}});
    });
}

Reply removeImport(ServerState& state, const RouteRequest& request) {
    if (request.member->demo) return errorReply(403, "demo", "This demo is read-only");
    return state.transfers.with([&](TransferBook& book) {
        if (failing(book, "remove")) return stepFailure("remove that import");
        const auto id = request.params.at("id");
        Json& imports = importsOf(book);
        const auto before = imports.size();
        Json kept = Json::array();
        for (const auto& entry : imports)
            if (std::to_string(entry.value("id", std::int64_t(0))) != id) kept.push_back(entry);
        if (kept.size() == before) return errorReply(404, "not_found", "No such import.");
        imports = std::move(kept);
        return okReply();
    });
}

// ---- the export -------------------------------------------------------------

Reply startExport(ServerState& state, const RouteRequest& request) {
    const auto body = request.jsonBody();
    if (!body || !body->contains("tz") || !(*body)["tz"].is_string())
        return invalidRequest("Send the time zone as tz.");
    Json range = Json::object();
    for (const char* key : {"from", "to"}) {
        if (!body->contains(key)) continue;
        if (!(*body)[key].is_number_integer()) return invalidRequest("from and to are whole milliseconds.");
        range[key] = (*body)[key];
    }
    return state.transfers.with([&](TransferBook& book) {
        if (failing(book, "export")) return stepFailure("start the export");
        Json job = newJob(book, "export", request.member->id);
        if (!range.empty()) job["range"] = range;
        book.jobs[job["id"].get<std::string>()].job = job;
        return jsonReply(200, Json{{"job", job}});
    });
}

Reply pollExport(ServerState& state, const RouteRequest& request) {
    return state.transfers.with([&](TransferBook& book) {
        auto* entry = findJob(book, request, "export");
        if (!entry) return noSuchJob();
        advanceExport(state, book, *entry);
        return jsonReply(200, Json{{"job", entry->job}});
    });
}

Reply deleteExportJob(ServerState& state, const RouteRequest& request) { return deleteJob(state, request, "export"); }

// Sends `archive` in chunks, so that a large one is never copied whole.
Reply archiveReply(std::shared_ptr<const zip::Archive> archive, const std::string& fileName) {
    Reply reply;
    reply.contentType = "application/zip";
    reply.headers.emplace_back("Content-Disposition", "attachment; filename=\"" + fileName + "\"");
    reply.chunks = [archive = std::move(archive), buffer = std::string(kArchiveChunk, '\0'), sent = std::uint64_t(0)](
                       std::size_t, httplib::DataSink& sink) mutable {
        if (sent >= archive->size()) {
            sink.done();
            return true;
        }
        const std::size_t length = archive->read(sent, buffer.data(), buffer.size());
        if (!sink.write(buffer.data(), length)) return false;
        sent += length;
        return true;
    };
    return reply;
}

Reply downloadExport(ServerState& state, const RouteRequest& request) {
    return state.transfers.with([&](TransferBook& book) {
        if (failing(book, "download")) return stepFailure("send the archive");
        auto* entry = findJob(book, request, "export");
        if (!entry) return noSuchJob();
        if (entry->job["status"] != "done" || !entry->archive)
            return errorReply(409, "not_ready", "The export isn't finished.");
        return archiveReply(entry->archive, entry->job.value("file_name", "export.zip"));
    });
}

constexpr Route kTransferRoutes[] = {
    {"POST", "/api/app/import", upload},
    {"GET", "/api/app/import/jobs/:id", pollImport},
    {"POST", "/api/app/import/jobs/:id/commit", commitImport},
    {"DELETE", "/api/app/import/jobs/:id", deleteImportJob},
    {"GET", "/api/app/imports", listImports},
    {"DELETE", "/api/app/imports/:id", removeImport},
    {"POST", "/api/app/export", startExport},
    {"GET", "/api/app/export/jobs/:id", pollExport},
    {"DELETE", "/api/app/export/jobs/:id", deleteExportJob},
    {"GET", "/api/app/export/jobs/:id/download", downloadExport},
};

}  // namespace

std::span<const Route> transferRoutes() { return kTransferRoutes; }

// "/__control/archive?bytes=N": another program's export of N bytes, a real
// zip for the tests to upload.
Reply controlArchive(ServerState&, const RouteRequest& request) {
    const auto bytes = wholeParam(request, "bytes");
    if (!bytes || *bytes < 0) return invalidRequest("Ask for the archive's size as bytes.");
    return archiveReply(std::make_shared<const zip::Archive>(foreignArchive(std::uint64_t(*bytes), nowMs())),
                        "other-export.zip");
}

// {"fail": ["analyze", …], "error": "wrong_source", "message": "…", "polls": 2,
//  "exportBytes": 200000000, "maxBytes": 99614720}; every key optional.
Reply controlTransfer(ServerState& state, const RouteRequest& request) {
    const auto body = request.jsonBody();
    if (!body) return errorReply(400, "invalid_switch", "Send the switches as a JSON object.");
    return state.transfers.with([&](TransferBook& book) {
        TransferSwitches& switches = book.switches;
        if (body->contains("fail") && (*body)["fail"].is_array()) {
            switches.fail.clear();
            for (const auto& step : (*body)["fail"])
                if (step.is_string()) switches.fail.insert(step.get<std::string>());
        }
        if (body->contains("error"))
            switches.error =
                (*body)["error"].is_string() ? std::optional((*body)["error"].get<std::string>()) : std::nullopt;
        if (body->contains("message"))
            switches.message =
                (*body)["message"].is_string() ? std::optional((*body)["message"].get<std::string>()) : std::nullopt;
        if (body->contains("polls") && (*body)["polls"].is_number_integer())
            switches.polls = std::clamp((*body)["polls"].get<int>(), 0, 1000);
        if (body->contains("exportBytes") && (*body)["exportBytes"].is_number_integer())
            switches.exportBytes = std::max<std::int64_t>((*body)["exportBytes"].get<std::int64_t>(), 4);
        if (body->contains("maxBytes") && (*body)["maxBytes"].is_number())
            switches.maxBytes = (*body)["maxBytes"].get<double>();
        return okReply();
    });
}

}  // namespace qv::devserver
