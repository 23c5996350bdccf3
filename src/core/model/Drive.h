#pragma once
// The server's log of drives, and the answer of trip changes. Times are ms
// since 1970.

#include "core/model/Record.h"

namespace qv {

// One logged drive; identity `id`. Drives with the same `vin` and `trip_id`
// form one trip.
struct Drive {
    std::int64_t id = 0;
    std::optional<std::string> vin;
    std::optional<double> started_at;
    std::optional<double> ended_at;
    std::optional<double> distance;   // miles
    std::optional<double> max_speed;  // mph
    std::optional<double> avg_temp;
    std::optional<double> odo_start;
    std::optional<double> odo_end;
    std::optional<double> soc_start;  // percent
    std::optional<double> soc_end;    // percent
    std::optional<double> start_lat;
    std::optional<double> start_lon;
    std::optional<double> end_lat;
    std::optional<double> end_lon;
    std::optional<std::string> start_place;
    std::optional<std::string> end_place;
    std::optional<std::string> start_addr;
    std::optional<std::string> end_addr;
    std::optional<double> max_power;
    std::optional<double> max_regen;
    std::optional<double> avg_pack_temp;
    std::optional<double> avg_outside;
    std::optional<double> avg_inside;
    std::optional<double> kwh;
    std::optional<double> trip_id;  // a number, not a whole one: the server may send a fraction
    std::optional<std::string> trip_name;

    bool operator==(const Drive&) const = default;
    static constexpr std::string_view recordName = "Drive";
    static constexpr auto fields = FieldTable{
        field("id", &Drive::id),
        field("vin", &Drive::vin),
        field("started_at", &Drive::started_at),
        field("ended_at", &Drive::ended_at),
        field("distance", &Drive::distance),
        field("max_speed", &Drive::max_speed),
        field("avg_temp", &Drive::avg_temp),
        field("odo_start", &Drive::odo_start),
        field("odo_end", &Drive::odo_end),
        field("soc_start", &Drive::soc_start),
        field("soc_end", &Drive::soc_end),
        field("start_lat", &Drive::start_lat),
        field("start_lon", &Drive::start_lon),
        field("end_lat", &Drive::end_lat),
        field("end_lon", &Drive::end_lon),
        field("start_place", &Drive::start_place),
        field("end_place", &Drive::end_place),
        field("start_addr", &Drive::start_addr),
        field("end_addr", &Drive::end_addr),
        field("max_power", &Drive::max_power),
        field("max_regen", &Drive::max_regen),
        field("avg_pack_temp", &Drive::avg_pack_temp),
        field("avg_outside", &Drive::avg_outside),
        field("avg_inside", &Drive::avg_inside),
        field("kwh", &Drive::kwh),
        field("trip_id", &Drive::trip_id),
        field("trip_name", &Drive::trip_name),
    };
};

// One page of the drive list; `nextOffset` is absent on the last page.
struct DrivesResponse {
    std::optional<std::vector<Drive>> drives;
    std::optional<std::int64_t> nextOffset;

    bool operator==(const DrivesResponse&) const = default;
    static constexpr std::string_view recordName = "DrivesResponse";
    static constexpr auto fields = FieldTable{
        field("drives", &DrivesResponse::drives),
        field("nextOffset", &DrivesResponse::nextOffset),
    };
};

// The answer of merging, renaming and splitting trips.
struct TripChange {
    std::optional<bool> ok;
    std::optional<std::string> vin;
    std::optional<double> trip_id;
    std::optional<std::string> name;
    std::optional<std::vector<std::int64_t>> ids;

    bool operator==(const TripChange&) const = default;
    static constexpr std::string_view recordName = "TripChange";
    static constexpr auto fields = FieldTable{
        field("ok", &TripChange::ok),     field("vin", &TripChange::vin), field("trip_id", &TripChange::trip_id),
        field("name", &TripChange::name), field("ids", &TripChange::ids),
    };
};

QV_EXTERN_RECORD_CODEC(Drive)
QV_EXTERN_RECORD_CODEC(DrivesResponse)
QV_EXTERN_RECORD_CODEC(TripChange)

}  // namespace qv
