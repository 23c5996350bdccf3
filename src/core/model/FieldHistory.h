#pragma once
// The raw-data pages' answers: one signal's history, the signal catalogue and
// the last full vehicle-data snapshot.

#include "core/model/Record.h"

namespace qv {

struct HistoryPoint {
    std::optional<double> t;
    std::optional<double> ts;  // the server sends the time under either key
    std::optional<double> avg;
    std::optional<double> min;
    std::optional<double> max;
    std::optional<JSONValue> v;

    // `t`, else `ts`, else 0: points of the same time share an identity.
    double id() const { return t ? *t : ts.value_or(0); }

    static constexpr std::string_view recordName = "HistoryPoint";
    static constexpr auto fields = FieldTable{
        field("t", &HistoryPoint::t),     field("ts", &HistoryPoint::ts),   field("avg", &HistoryPoint::avg),
        field("min", &HistoryPoint::min), field("max", &HistoryPoint::max), field("v", &HistoryPoint::v),
    };
};

// The answer of "/api/app/history".
struct HistoryResponse {
    std::optional<std::string> kind;
    std::optional<std::vector<HistoryPoint>> points;

    static constexpr std::string_view recordName = "HistoryResponse";
    static constexpr auto fields = FieldTable{
        field("kind", &HistoryResponse::kind),
        field("points", &HistoryResponse::points),
    };
};

struct FieldMeta {
    std::optional<std::string> label;
    std::optional<std::string> unit;
    std::optional<std::string> group;
    std::optional<std::string> type;
    std::optional<std::string> category;
    std::optional<std::string> description;

    static constexpr std::string_view recordName = "FieldMeta";
    static constexpr auto fields = FieldTable{
        field("label", &FieldMeta::label),       field("unit", &FieldMeta::unit),
        field("group", &FieldMeta::group),       field("type", &FieldMeta::type),
        field("category", &FieldMeta::category), field("description", &FieldMeta::description),
    };
};

// The answer of "/api/app/fields": every signal the server knows, by name,
// and the names that have data for the car.
struct FieldsCatalog {
    std::optional<std::map<std::string, FieldMeta>> catalog;
    std::optional<std::vector<std::string>> have;

    static constexpr std::string_view recordName = "FieldsCatalog";
    static constexpr auto fields = FieldTable{
        field("catalog", &FieldsCatalog::catalog),
        field("have", &FieldsCatalog::have),
    };
};

// Two keys of the latest-values answer; the rest of that answer is ignored.
struct LatestRaw {
    std::optional<JSONValue> vehicle_data;
    std::optional<double> vehicle_data_ts;

    static constexpr std::string_view recordName = "LatestRaw";
    static constexpr auto fields = FieldTable{
        field("vehicle_data", &LatestRaw::vehicle_data),
        field("vehicle_data_ts", &LatestRaw::vehicle_data_ts),
    };
};

QV_EXTERN_RECORD_CODEC(HistoryPoint)
QV_EXTERN_RECORD_CODEC(HistoryResponse)
QV_EXTERN_RECORD_CODEC(FieldMeta)
QV_EXTERN_RECORD_CODEC(FieldsCatalog)
QV_EXTERN_RECORD_CODEC(LatestRaw)

}  // namespace qv
