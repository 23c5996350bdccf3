#pragma once
// Small answers and the access-log filter of the administration endpoints,
// which have no home among the model's records. `API` names them as its own
// (`ClearAccessLogResult`, …).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/model/Automation.h"
#include "core/model/Geocode.h"
#include "core/model/Record.h"
#include "core/model/Storage.h"

namespace qv {

// The access log viewer's filter. Bounds are milliseconds since 1970; empty
// texts filter nothing and are not sent.
struct AccessLogQuery {
    std::optional<double> from;
    std::optional<double> to;
    std::string q;
    std::string ip;
    std::string country;
    std::string status;
    std::string platform;
    std::optional<std::int64_t> before;  // paging cursor: the `next` of the previous page
    std::int64_t limit = 100;
};

// The answer of clearing old access-log rows.
struct ClearAccessLogResult {
    std::optional<bool> ok;
    std::optional<double> removed;
    std::optional<StorageReport> storage;

    static constexpr std::string_view recordName = "API.ClearAccessLogResult";
    static constexpr auto fields = FieldTable{
        field("ok", &ClearAccessLogResult::ok),
        field("removed", &ClearAccessLogResult::removed),
        field("storage", &ClearAccessLogResult::storage),
    };
};

// The answer of re-pricing the stored charging sessions.
struct RatesApplyResult {
    std::optional<bool> ok;
    std::optional<std::int64_t> updated;  // sessions re-priced
    std::optional<std::int64_t> cleared;  // sessions left without a matching rate

    bool operator==(const RatesApplyResult&) const = default;
    static constexpr std::string_view recordName = "API.RatesApplyResult";
    static constexpr auto fields = FieldTable{
        field("ok", &RatesApplyResult::ok),
        field("updated", &RatesApplyResult::updated),
        field("cleared", &RatesApplyResult::cleared),
    };
};

// The envelope of the address search.
struct GeocodeResults {
    std::optional<std::vector<GeocodeResult>> results;

    static constexpr std::string_view recordName = "API.GeocodeResults";
    static constexpr auto fields = FieldTable{
        field("results", &GeocodeResults::results),
    };
};

// The envelope of the place list.
struct PlaceList {
    std::optional<std::vector<Place>> places;

    static constexpr std::string_view recordName = "API.PlaceList";
    static constexpr auto fields = FieldTable{
        field("places", &PlaceList::places),
    };
};

QV_EXTERN_RECORD_CODEC(ClearAccessLogResult)
QV_EXTERN_RECORD_CODEC(RatesApplyResult)
QV_EXTERN_RECORD_CODEC(GeocodeResults)
QV_EXTERN_RECORD_CODEC(PlaceList)

}  // namespace qv
