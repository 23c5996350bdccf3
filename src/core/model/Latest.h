#pragma once
// The newest known state of one car: every signal with its time stamp, the
// running charge session and the raw vehicle data. Signals carry Tesla's names
// ("VehicleSpeed", "DetailedChargeState", "PackCurrent").

#include "core/model/Record.h"

namespace qv {

struct FieldEntry {
    std::optional<JSONValue> v;  // absent when the server sent null
    std::optional<double> ts;

    bool operator==(const FieldEntry&) const = default;
    static constexpr std::string_view recordName = "FieldEntry";
    static constexpr auto fields = FieldTable{
        field("v", &FieldEntry::v),
        field("ts", &FieldEntry::ts),
    };
};

struct ChargeSessionStart {
    std::string id;
    std::optional<double> soc_start;  // percent

    bool operator==(const ChargeSessionStart&) const = default;
    static constexpr std::string_view recordName = "ChargeSessionStart";
    static constexpr auto fields = FieldTable{
        field("id", &ChargeSessionStart::id),
        field("soc_start", &ChargeSessionStart::soc_start),
    };
};

struct Latest {
    std::optional<ChargeSessionStart> charge_session;
    std::optional<std::map<std::string, FieldEntry>> data;
    std::optional<FieldEntry> state;
    std::optional<JSONValue> vehicle_data;
    std::optional<double> vehicle_data_ts;

    // A signal's value when it has that JSON type; no conversion between types.
    std::optional<double> number(std::string_view name) const;
    std::optional<bool> boolean(std::string_view name) const;
    std::optional<std::string> string(std::string_view name) const;

    bool isCharging() const;
    // Kilowatts: the server's own figure, else the larger of AC and DC, else
    // voltage × current × phases.
    std::optional<double> chargePower() const;
    // Minutes: whichever of the hours and minutes signals is newer.
    std::optional<double> minutesToFull() const;
    // kWh: the larger of the AC and DC energy counters.
    std::optional<double> chargingEnergyIn() const;
    // Whether the pack readings are older than `minutes`; `nowMs` is ms since 1970.
    bool isPackDataOlderThan(double minutes, double nowMs) const;
    bool isPackDataOlderThan(double minutes) const;

    bool operator==(const Latest&) const = default;
    static constexpr std::string_view recordName = "Latest";
    static constexpr auto fields = FieldTable{
        field("charge_session", &Latest::charge_session),
        field("data", &Latest::data),
        field("state", &Latest::state),
        field("vehicle_data", &Latest::vehicle_data),
        field("vehicle_data_ts", &Latest::vehicle_data_ts),
    };

private:
    const FieldEntry* entry(std::string_view name) const;
};

QV_EXTERN_RECORD_CODEC(FieldEntry)
QV_EXTERN_RECORD_CODEC(ChargeSessionStart)
QV_EXTERN_RECORD_CODEC(Latest)

}  // namespace qv
