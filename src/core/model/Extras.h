#pragma once
// A car's further records beside its live signals. Apart from the fleet
// status each part is a free-form payload as the server passes it on.

#include "core/model/Record.h"

namespace qv {

struct ExtrasBlob {
    std::optional<JSONValue> data;
    std::optional<double> ts;

    bool operator==(const ExtrasBlob&) const = default;
    static constexpr std::string_view recordName = "Extras.Blob";
    static constexpr auto fields = FieldTable{
        field("data", &ExtrasBlob::data),
        field("ts", &ExtrasBlob::ts),
    };
};

struct ExtrasFleetStatusInfo {
    std::optional<bool> key_paired;
    std::optional<bool> unsupported;
    std::optional<JSONValue> raw;

    bool operator==(const ExtrasFleetStatusInfo&) const = default;
    static constexpr std::string_view recordName = "Extras.FleetStatus.Info";
    static constexpr auto fields = FieldTable{
        field("key_paired", &ExtrasFleetStatusInfo::key_paired),
        field("unsupported", &ExtrasFleetStatusInfo::unsupported),
        field("raw", &ExtrasFleetStatusInfo::raw),
    };
};

struct ExtrasFleetStatus {
    using Info = ExtrasFleetStatusInfo;

    std::optional<Info> data;
    std::optional<double> ts;

    bool operator==(const ExtrasFleetStatus&) const = default;
    static constexpr std::string_view recordName = "Extras.FleetStatus";
    static constexpr auto fields = FieldTable{
        field("data", &ExtrasFleetStatus::data),
        field("ts", &ExtrasFleetStatus::ts),
    };
};

// The answer of "/api/app/extras/<vin>".
struct Extras {
    using Blob = ExtrasBlob;
    using FleetStatus = ExtrasFleetStatus;

    std::optional<Blob> warranty;
    std::optional<Blob> options;
    std::optional<Blob> service;
    std::optional<Blob> release_notes;
    std::optional<Blob> drivers;
    std::optional<FleetStatus> fleet_status;

    bool operator==(const Extras&) const = default;
    static constexpr std::string_view recordName = "Extras";
    static constexpr auto fields = FieldTable{
        field("warranty", &Extras::warranty), field("options", &Extras::options),
        field("service", &Extras::service),   field("release_notes", &Extras::release_notes),
        field("drivers", &Extras::drivers),   field("fleet_status", &Extras::fleet_status),
    };
};

QV_EXTERN_RECORD_CODEC(ExtrasBlob)
QV_EXTERN_RECORD_CODEC(ExtrasFleetStatusInfo)
QV_EXTERN_RECORD_CODEC(ExtrasFleetStatus)
QV_EXTERN_RECORD_CODEC(Extras)

}  // namespace qv
