#pragma once
// The recorded routes of a car's drives in a period, as
// "/api/app/drives/routes" sends them page by page. Read strictly: a missing
// required key or a value of the wrong type fails the whole page, so a map
// never draws half-read positions.

#include <cstdint>
#include <optional>
#include <vector>

#include "core/model/Record.h"

namespace qv {

struct HistoryCoordinate {
    double latitude = 0;
    double longitude = 0;
    std::optional<double> ts;
    std::optional<double> whPerKm;
    std::optional<double> value;  // the requested metric's value; `whPerKm` colours by consumption

    bool operator==(const HistoryCoordinate&) const = default;
    static constexpr std::string_view recordName = "HistoryCoordinate";
    static constexpr auto fields = FieldTable{
        field("latitude", &HistoryCoordinate::latitude),
        field("longitude", &HistoryCoordinate::longitude),
        field("ts", &HistoryCoordinate::ts),
        field("whPerKm", &HistoryCoordinate::whPerKm),
        field("value", &HistoryCoordinate::value),
    };
};

// One drive's route (identity: the drive's id) as separate segments.
struct HistoryRoute {
    std::int64_t id = 0;
    std::vector<std::vector<HistoryCoordinate>> segments;

    bool hasSegments() const { return !segments.empty(); }
    bool operator==(const HistoryRoute&) const = default;
    static constexpr std::string_view recordName = "HistoryRoute";
    static constexpr auto fields = FieldTable{
        field("id", &HistoryRoute::id),
        field("segments", &HistoryRoute::segments),
    };
};

struct HistoryRoutesPage {
    std::vector<HistoryRoute> routes;
    std::optional<std::int64_t> nextOffset;  // absent: the last page

    bool operator==(const HistoryRoutesPage&) const = default;
    static constexpr std::string_view recordName = "HistoryRoutesPage";
    static constexpr auto fields = FieldTable{
        field("routes", &HistoryRoutesPage::routes),
        field("nextOffset", &HistoryRoutesPage::nextOffset),
    };
};

QV_EXTERN_RECORD_CODEC(HistoryCoordinate)
QV_EXTERN_RECORD_CODEC(HistoryRoute)
QV_EXTERN_RECORD_CODEC(HistoryRoutesPage)

}  // namespace qv
