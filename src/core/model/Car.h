#pragma once
// The member's cars as the server lists them, and their Anti Mold state.

#include <chrono>

#include "core/model/Record.h"

namespace qv {

struct VehicleLocation {
    std::optional<double> latitude;
    std::optional<double> longitude;
    std::optional<double> ts;
    std::optional<double> whPerKm;

    bool operator==(const VehicleLocation&) const = default;
    static constexpr std::string_view recordName = "VehicleLocation";
    static constexpr auto fields = FieldTable{
        field("latitude", &VehicleLocation::latitude),
        field("longitude", &VehicleLocation::longitude),
        field("ts", &VehicleLocation::ts),
        field("whPerKm", &VehicleLocation::whPerKm),
    };
};

struct AntiMoldSummary {
    std::optional<bool> enabled;
    std::optional<bool> running;
    std::optional<bool> cleanup_pending;
    std::optional<double> ends_at;  // ms since 1970
    std::optional<double> minutes;

    // Whole minutes left of a running run: 0 once its end has passed, absent
    // when nothing runs. `nowSeconds` is seconds since 1970.
    std::optional<std::int64_t> minutesLeft(double nowSeconds) const;
    std::optional<std::int64_t> minutesLeft() const;

    bool operator==(const AntiMoldSummary&) const = default;
    static constexpr std::string_view recordName = "AntiMoldSummary";
    static constexpr auto fields = FieldTable{
        field("enabled", &AntiMoldSummary::enabled),
        field("running", &AntiMoldSummary::running),
        field("cleanup_pending", &AntiMoldSummary::cleanup_pending),
        field("ends_at", &AntiMoldSummary::ends_at),
        field("minutes", &AntiMoldSummary::minutes),
    };
};

// One car of the account; its identity is `vin`.
struct Vehicle {
    std::string vin;
    LenientText name;
    std::optional<std::string> state;
    std::optional<double> state_ts;
    LenientText firmware;
    LenientText model;
    std::optional<double> last_seen;
    std::optional<bool> can_control;
    std::optional<bool> can_manage;
    std::optional<bool> key_paired;
    std::optional<bool> streaming;
    std::optional<bool> streaming_set;
    std::optional<std::int64_t> shared_users;
    std::optional<std::int64_t> shared_links;
    std::optional<double> battery;
    std::optional<VehicleLocation> location;
    std::optional<double> heading;
    std::optional<double> speed;
    std::optional<JSONValue> gear;
    std::optional<std::string> status;
    std::optional<AntiMoldSummary> antimold;

    bool operator==(const Vehicle&) const = default;
    static constexpr std::string_view recordName = "Vehicle";
    static constexpr auto fields = FieldTable{
        field("vin", &Vehicle::vin),
        field("name", &Vehicle::name),
        field("state", &Vehicle::state),
        field("state_ts", &Vehicle::state_ts),
        field("firmware", &Vehicle::firmware),
        field("model", &Vehicle::model),
        field("last_seen", &Vehicle::last_seen),
        field("can_control", &Vehicle::can_control),
        field("can_manage", &Vehicle::can_manage),
        field("key_paired", &Vehicle::key_paired),
        field("streaming", &Vehicle::streaming),
        field("streaming_set", &Vehicle::streaming_set),
        field("shared_users", &Vehicle::shared_users),
        field("shared_links", &Vehicle::shared_links),
        field("battery", &Vehicle::battery),
        field("location", &Vehicle::location),
        field("heading", &Vehicle::heading),
        field("speed", &Vehicle::speed),
        field("gear", &Vehicle::gear),
        field("status", &Vehicle::status),
        field("antimold", &Vehicle::antimold),
    };
};

// A car's last position fix as the fleet map reads it (`gear` is plain text here).
struct FleetFix {
    std::optional<double> latitude;
    std::optional<double> longitude;
    std::optional<double> locationTs;
    std::optional<double> heading;
    std::optional<double> speed;
    std::optional<double> battery;
    std::optional<std::string> gear;
    std::optional<double> ts;
    std::optional<double> whPerKm;

    bool operator==(const FleetFix&) const = default;
    static constexpr std::string_view recordName = "FleetFix";
    static constexpr auto fields = FieldTable{
        field("latitude", &FleetFix::latitude),
        field("longitude", &FleetFix::longitude),
        field("locationTs", &FleetFix::locationTs),
        field("heading", &FleetFix::heading),
        field("speed", &FleetFix::speed),
        field("battery", &FleetFix::battery),
        field("gear", &FleetFix::gear),
        field("ts", &FleetFix::ts),
        field("whPerKm", &FleetFix::whPerKm),
    };
};

struct AntiMoldPending {
    std::optional<double> since;
    std::optional<double> starts_at;

    static constexpr std::string_view recordName = "AntiMoldStatus.Pending";
    static constexpr auto fields = FieldTable{
        field("since", &AntiMoldPending::since),
        field("starts_at", &AntiMoldPending::starts_at),
    };
};

// The fuller Anti Mold state and schedule of one car; identity `vin`.
struct AntiMoldStatus {
    using Pending = AntiMoldPending;

    std::string vin;
    std::optional<std::string> name;
    std::optional<bool> can_control;
    std::optional<bool> enabled;
    std::optional<double> minutes;
    std::optional<double> delayMinutes;
    std::optional<std::string> mode;
    std::optional<bool> running;
    std::optional<bool> cleanup_pending;
    std::optional<double> started_at;
    std::optional<double> ends_at;
    std::optional<double> minutes_left;
    std::optional<Pending> pending;
    std::optional<double> last_run_at;
    std::optional<double> last_run_minutes;
    std::optional<std::string> last_run_reason;
    std::optional<double> runs;

    static constexpr std::string_view recordName = "AntiMoldStatus";
    static constexpr auto fields = FieldTable{
        field("vin", &AntiMoldStatus::vin),
        field("name", &AntiMoldStatus::name),
        field("can_control", &AntiMoldStatus::can_control),
        field("enabled", &AntiMoldStatus::enabled),
        field("minutes", &AntiMoldStatus::minutes),
        field("delayMinutes", &AntiMoldStatus::delayMinutes),
        field("mode", &AntiMoldStatus::mode),
        field("running", &AntiMoldStatus::running),
        field("cleanup_pending", &AntiMoldStatus::cleanup_pending),
        field("started_at", &AntiMoldStatus::started_at),
        field("ends_at", &AntiMoldStatus::ends_at),
        field("minutes_left", &AntiMoldStatus::minutes_left),
        field("pending", &AntiMoldStatus::pending),
        field("last_run_at", &AntiMoldStatus::last_run_at),
        field("last_run_minutes", &AntiMoldStatus::last_run_minutes),
        field("last_run_reason", &AntiMoldStatus::last_run_reason),
        field("runs", &AntiMoldStatus::runs),
    };
};

struct AntiMoldList {
    std::optional<std::vector<AntiMoldStatus>> cars;

    static constexpr std::string_view recordName = "AntiMoldList";
    static constexpr auto fields = FieldTable{
        field("cars", &AntiMoldList::cars),
    };
};

QV_EXTERN_RECORD_CODEC(VehicleLocation)
QV_EXTERN_RECORD_CODEC(AntiMoldSummary)
QV_EXTERN_RECORD_CODEC(Vehicle)
QV_EXTERN_RECORD_CODEC(FleetFix)
QV_EXTERN_RECORD_CODEC(AntiMoldPending)
QV_EXTERN_RECORD_CODEC(AntiMoldStatus)
QV_EXTERN_RECORD_CODEC(AntiMoldList)

}  // namespace qv

template <>
struct std::hash<qv::Vehicle> {
    std::size_t operator()(const qv::Vehicle& vehicle) const;
};
