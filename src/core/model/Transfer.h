#pragma once
// The records of the server's import and export jobs: a job as the server
// reports it, the analysis of an uploaded archive, what a finished job made,
// the past imports and the period of an export. Read strictly: a value of
// the wrong type fails the whole answer. Times are milliseconds since 1970.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/model/Record.h"

namespace qv {

struct ExportRange {
    std::optional<double> from;
    std::optional<double> to;  // the period's last millisecond

    bool operator==(const ExportRange&) const = default;
    static constexpr std::string_view recordName = "ExportRange";
    static constexpr auto fields = FieldTable{
        field("from", &ExportRange::from),
        field("to", &ExportRange::to),
    };
};

// What is left out of one car's import, by reason.
struct ImportSkipped {
    std::optional<std::int64_t> drives_after_start;
    std::optional<std::int64_t> charges_after_start;
    std::optional<std::int64_t> drives_old;
    std::optional<std::int64_t> charges_old;
    std::optional<std::int64_t> charges_overlap;
    std::optional<std::int64_t> readings_old;
    std::optional<std::int64_t> open_drives;

    bool operator==(const ImportSkipped&) const = default;
    static constexpr std::string_view recordName = "ImportPreviewCar.Skipped";
    static constexpr auto fields = FieldTable{
        field("drives_after_start", &ImportSkipped::drives_after_start),
        field("charges_after_start", &ImportSkipped::charges_after_start),
        field("drives_old", &ImportSkipped::drives_old),
        field("charges_old", &ImportSkipped::charges_old),
        field("charges_overlap", &ImportSkipped::charges_overlap),
        field("readings_old", &ImportSkipped::readings_old),
        field("open_drives", &ImportSkipped::open_drives),
    };
};

// What the server already holds and leaves out.
struct ImportDuplicates {
    std::optional<std::int64_t> drives;
    std::optional<std::int64_t> charges;
    std::optional<std::int64_t> events;
    std::optional<std::int64_t> readings;

    bool operator==(const ImportDuplicates&) const = default;
    static constexpr std::string_view recordName = "ImportPreviewCar.Duplicates";
    static constexpr auto fields = FieldTable{
        field("drives", &ImportDuplicates::drives),
        field("charges", &ImportDuplicates::charges),
        field("events", &ImportDuplicates::events),
        field("readings", &ImportDuplicates::readings),
    };
};

// An earlier import of the same car that this one replaces.
struct ImportReplaced {
    std::int64_t id = 0;
    std::optional<double> created_at;
    std::optional<double> from;
    std::optional<double> to;

    bool operator==(const ImportReplaced&) const = default;
    static constexpr std::string_view recordName = "ImportPreviewCar.Replaced";
    static constexpr auto fields = FieldTable{
        field("id", &ImportReplaced::id),
        field("created_at", &ImportReplaced::created_at),
        field("from", &ImportReplaced::from),
        field("to", &ImportReplaced::to),
    };
};

// What an import would add to one car.
struct ImportPreviewCar {
    using Skipped = ImportSkipped;
    using Duplicates = ImportDuplicates;
    using Replaced = ImportReplaced;

    std::string vin;
    std::optional<std::string> name;
    std::optional<double> from;
    std::optional<double> to;
    std::optional<std::int64_t> samples;
    std::optional<double> native_start;
    std::int64_t drives = 0;
    std::int64_t charges = 0;
    std::optional<std::int64_t> fast_charges;
    std::optional<double> distance_mi;
    std::optional<double> kwh;
    std::int64_t readings = 0;
    std::optional<double> readings_from;
    std::optional<std::int64_t> retention_days;
    std::optional<std::int64_t> events;
    std::optional<std::string> source;
    std::optional<ImportSkipped> skipped;
    std::optional<ImportDuplicates> duplicates;
    std::optional<std::vector<ImportReplaced>> replaces;

    bool operator==(const ImportPreviewCar&) const = default;
    static constexpr std::string_view recordName = "ImportPreviewCar";
    static constexpr auto fields = FieldTable{
        field("vin", &ImportPreviewCar::vin),
        field("name", &ImportPreviewCar::name),
        field("from", &ImportPreviewCar::from),
        field("to", &ImportPreviewCar::to),
        field("samples", &ImportPreviewCar::samples),
        field("native_start", &ImportPreviewCar::native_start),
        field("drives", &ImportPreviewCar::drives),
        field("charges", &ImportPreviewCar::charges),
        field("fast_charges", &ImportPreviewCar::fast_charges),
        field("distance_mi", &ImportPreviewCar::distance_mi),
        field("kwh", &ImportPreviewCar::kwh),
        field("readings", &ImportPreviewCar::readings),
        field("readings_from", &ImportPreviewCar::readings_from),
        field("retention_days", &ImportPreviewCar::retention_days),
        field("events", &ImportPreviewCar::events),
        field("source", &ImportPreviewCar::source),
        field("skipped", &ImportPreviewCar::skipped),
        field("duplicates", &ImportPreviewCar::duplicates),
        field("replaces", &ImportPreviewCar::replaces),
    };
};

struct ImportPreview {
    std::optional<std::string> source;
    std::optional<double> exported_at;
    std::vector<ImportPreviewCar> cars;
    std::optional<std::vector<std::string>> not_yours;

    // No car would gain anything (an empty list included). The sums saturate
    // instead of wrapping, so that huge counts never add up to zero.
    bool nothingToImport() const;

    bool operator==(const ImportPreview&) const = default;
    static constexpr std::string_view recordName = "ImportPreview";
    static constexpr auto fields = FieldTable{
        field("source", &ImportPreview::source),
        field("exported_at", &ImportPreview::exported_at),
        field("cars", &ImportPreview::cars),
        field("not_yours", &ImportPreview::not_yours),
    };
};

struct TransferResultCar {
    std::string vin;
    std::optional<std::string> name;
    std::optional<std::int64_t> import_id;
    std::optional<std::int64_t> drives;
    std::optional<std::int64_t> charges;
    std::optional<std::int64_t> events;
    std::optional<std::int64_t> readings;
    std::optional<double> distance_mi;
    std::optional<double> kwh;
    std::optional<std::string> source;

    bool operator==(const TransferResultCar&) const = default;
    static constexpr std::string_view recordName = "TransferResult.Car";
    static constexpr auto fields = FieldTable{
        field("vin", &TransferResultCar::vin),
        field("name", &TransferResultCar::name),
        field("import_id", &TransferResultCar::import_id),
        field("drives", &TransferResultCar::drives),
        field("charges", &TransferResultCar::charges),
        field("events", &TransferResultCar::events),
        field("readings", &TransferResultCar::readings),
        field("distance_mi", &TransferResultCar::distance_mi),
        field("kwh", &TransferResultCar::kwh),
        field("source", &TransferResultCar::source),
    };
};

// What a finished commit or export made.
struct TransferResult {
    using Car = TransferResultCar;

    std::optional<std::vector<TransferResultCar>> cars;
    std::optional<double> expires_at;
    std::optional<ExportRange> range;
    std::optional<std::string> file_name;

    bool operator==(const TransferResult&) const = default;
    static constexpr std::string_view recordName = "TransferResult";
    static constexpr auto fields = FieldTable{
        field("cars", &TransferResult::cars),
        field("expires_at", &TransferResult::expires_at),
        field("range", &TransferResult::range),
        field("file_name", &TransferResult::file_name),
    };
};

// One server job: the analysis or the writing of an import, or an export.
struct TransferJob {
    std::string id;
    std::optional<std::string> kind;
    std::string status;
    std::optional<std::string> phase;
    std::optional<double> progress;
    std::optional<std::string> message;
    std::optional<std::string> error;
    std::optional<ImportPreview> preview;
    std::optional<TransferResult> result;
    std::optional<double> size;
    std::optional<std::string> file_name;
    std::optional<double> received;
    std::optional<double> expected;
    std::optional<std::string> car;
    std::optional<std::string> source;
    std::optional<std::string> detected;
    std::optional<ExportRange> range;

    bool operator==(const TransferJob&) const = default;
    static constexpr std::string_view recordName = "TransferJob";
    static constexpr auto fields = FieldTable{
        field("id", &TransferJob::id),
        field("kind", &TransferJob::kind),
        field("status", &TransferJob::status),
        field("phase", &TransferJob::phase),
        field("progress", &TransferJob::progress),
        field("message", &TransferJob::message),
        field("error", &TransferJob::error),
        field("preview", &TransferJob::preview),
        field("result", &TransferJob::result),
        field("size", &TransferJob::size),
        field("file_name", &TransferJob::file_name),
        field("received", &TransferJob::received),
        field("expected", &TransferJob::expected),
        field("car", &TransferJob::car),
        field("source", &TransferJob::source),
        field("detected", &TransferJob::detected),
        field("range", &TransferJob::range),
    };
};

// The answer of the upload, of every poll, of the commit and of the export start.
struct TransferJobEnvelope {
    TransferJob job;

    bool operator==(const TransferJobEnvelope&) const = default;
    static constexpr std::string_view recordName = "TransferJobEnvelope";
    static constexpr auto fields = FieldTable{
        field("job", &TransferJobEnvelope::job),
    };
};

// One past import, as the list of imports shows it.
struct DataImport {
    std::int64_t id = 0;
    std::string vin;
    std::optional<std::string> name;
    std::optional<std::string> source;
    std::optional<std::string> file_name;
    std::optional<double> range_from;
    std::optional<double> range_to;
    std::optional<std::int64_t> drives;
    std::optional<std::int64_t> charges;
    std::optional<std::int64_t> readings;
    std::optional<double> distance;
    std::optional<double> kwh;
    std::optional<double> created_at;
    std::optional<bool> can_remove;

    bool operator==(const DataImport&) const = default;
    static constexpr std::string_view recordName = "DataImport";
    static constexpr auto fields = FieldTable{
        field("id", &DataImport::id),
        field("vin", &DataImport::vin),
        field("name", &DataImport::name),
        field("source", &DataImport::source),
        field("file_name", &DataImport::file_name),
        field("range_from", &DataImport::range_from),
        field("range_to", &DataImport::range_to),
        field("drives", &DataImport::drives),
        field("charges", &DataImport::charges),
        field("readings", &DataImport::readings),
        field("distance", &DataImport::distance),
        field("kwh", &DataImport::kwh),
        field("created_at", &DataImport::created_at),
        field("can_remove", &DataImport::can_remove),
    };
};

struct DataImportsResponse {
    std::vector<DataImport> imports;
    std::optional<double> max_bytes;  // the largest archive the server takes

    bool operator==(const DataImportsResponse&) const = default;
    static constexpr std::string_view recordName = "DataImportsResponse";
    static constexpr auto fields = FieldTable{
        field("imports", &DataImportsResponse::imports),
        field("max_bytes", &DataImportsResponse::max_bytes),
    };
};

// A count or a byte figure as a whole number: the fraction cut off, held at
// the 64-bit range's ends; NaN and absent read as 0.
std::int64_t clampedWhole(std::optional<double> value);

QV_EXTERN_RECORD_CODEC(ExportRange)
QV_EXTERN_RECORD_CODEC(ImportSkipped)
QV_EXTERN_RECORD_CODEC(ImportDuplicates)
QV_EXTERN_RECORD_CODEC(ImportReplaced)
QV_EXTERN_RECORD_CODEC(ImportPreviewCar)
QV_EXTERN_RECORD_CODEC(ImportPreview)
QV_EXTERN_RECORD_CODEC(TransferResultCar)
QV_EXTERN_RECORD_CODEC(TransferResult)
QV_EXTERN_RECORD_CODEC(TransferJob)
QV_EXTERN_RECORD_CODEC(TransferJobEnvelope)
QV_EXTERN_RECORD_CODEC(DataImport)
QV_EXTERN_RECORD_CODEC(DataImportsResponse)

}  // namespace qv
