#pragma once
// How much history the server holds, and the result of deleting some of it.
// Counts and sizes are numbers: the server may send them with a fraction.

#include <string_view>

#include "core/model/Record.h"

namespace qv {

struct StorageRows {
    std::optional<double> telemetry;
    std::optional<double> events;
    std::optional<double> drives;
    std::optional<double> charge_sessions;

    static constexpr std::string_view recordName = "StorageReport.Rows";
    static constexpr auto fields = FieldTable{
        field("telemetry", &StorageRows::telemetry),
        field("events", &StorageRows::events),
        field("drives", &StorageRows::drives),
        field("charge_sessions", &StorageRows::charge_sessions),
    };
};

struct AccessLogSize {
    std::optional<double> rows;
    std::optional<double> bytes;
    std::optional<bool> estimated;
    std::optional<double> oldest;
    std::optional<double> newest;
    std::optional<double> retentionDays;

    static constexpr std::string_view recordName = "AccessLogSize";
    static constexpr auto fields = FieldTable{
        field("rows", &AccessLogSize::rows),           field("bytes", &AccessLogSize::bytes),
        field("estimated", &AccessLogSize::estimated), field("oldest", &AccessLogSize::oldest),
        field("newest", &AccessLogSize::newest),       field("retentionDays", &AccessLogSize::retentionDays),
    };
};

// One car's share of the stored history; identity `vin`.
struct StorageCar {
    std::string vin;
    std::optional<std::string> name;
    std::optional<std::string> owner;
    std::optional<std::string> ownerEmail;
    std::optional<std::string> account;
    std::optional<double> oldest;  // ms since 1970
    std::optional<double> newest;
    std::optional<double> telemetry;
    std::optional<double> events;
    std::optional<double> drives;
    std::optional<double> charges;
    std::optional<double> bytes;

    // `query` comes trimmed and lower-cased from the caller; it is compared as
    // given with the lower-cased vin, name, owner, ownerEmail and account.
    bool matchesSearch(std::string_view query) const;

    // Whole days from `oldest` to now, at least 1; absent without a positive
    // `oldest`. `nowMs` is milliseconds since 1970.
    std::optional<std::int64_t> historyDays(double nowMs) const;
    std::optional<std::int64_t> historyDays() const;

    static constexpr std::string_view recordName = "StorageCar";
    static constexpr auto fields = FieldTable{
        field("vin", &StorageCar::vin),         field("name", &StorageCar::name),
        field("owner", &StorageCar::owner),     field("ownerEmail", &StorageCar::ownerEmail),
        field("account", &StorageCar::account), field("oldest", &StorageCar::oldest),
        field("newest", &StorageCar::newest),   field("telemetry", &StorageCar::telemetry),
        field("events", &StorageCar::events),   field("drives", &StorageCar::drives),
        field("charges", &StorageCar::charges), field("bytes", &StorageCar::bytes),
    };
};

// The answer of "/api/app/storage".
struct StorageReport {
    using Rows = StorageRows;

    std::optional<double> bytes;
    std::optional<Rows> rows;
    std::optional<std::vector<StorageCar>> cars;
    std::optional<double> orphanRows;
    std::optional<double> retentionDays;
    std::optional<AccessLogSize> accessLog;

    static constexpr std::string_view recordName = "StorageReport";
    static constexpr auto fields = FieldTable{
        field("bytes", &StorageReport::bytes),
        field("rows", &StorageReport::rows),
        field("cars", &StorageReport::cars),
        field("orphanRows", &StorageReport::orphanRows),
        field("retentionDays", &StorageReport::retentionDays),
        field("accessLog", &StorageReport::accessLog),
    };
};

// The answer of "/api/app/clear_history".
struct ClearHistoryResult {
    std::optional<bool> ok;
    std::optional<std::map<std::string, double>> removed;  // rows deleted, by table
    std::optional<StorageReport> storage;

    // The sum of `removed`; 0 when there is none.
    double removedTotal() const;

    static constexpr std::string_view recordName = "ClearHistoryResult";
    static constexpr auto fields = FieldTable{
        field("ok", &ClearHistoryResult::ok),
        field("removed", &ClearHistoryResult::removed),
        field("storage", &ClearHistoryResult::storage),
    };
};

QV_EXTERN_RECORD_CODEC(StorageRows)
QV_EXTERN_RECORD_CODEC(AccessLogSize)
QV_EXTERN_RECORD_CODEC(StorageCar)
QV_EXTERN_RECORD_CODEC(StorageReport)
QV_EXTERN_RECORD_CODEC(ClearHistoryResult)

}  // namespace qv
