#pragma once
// A car's battery report: capacity against new, its history, recent
// consumption, the pack's nominal data and the AC charging efficiency.
// Energies are kWh; times ms since 1970.

#include "core/model/Record.h"

namespace qv {

// One capacity measurement; identity `t`.
struct HealthPoint {
    double t = 0;
    double kwh = 0;

    bool operator==(const HealthPoint&) const = default;
    static constexpr std::string_view recordName = "HealthPoint";
    static constexpr auto fields = FieldTable{
        field("t", &HealthPoint::t),
        field("kwh", &HealthPoint::kwh),
    };
};

struct DriveEfficiency {
    std::optional<double> whPerMile;
    std::optional<double> miles;
    std::optional<std::int64_t> drives;
    std::optional<double> days;

    bool operator==(const DriveEfficiency&) const = default;
    static constexpr std::string_view recordName = "DriveEfficiency";
    static constexpr auto fields = FieldTable{
        field("whPerMile", &DriveEfficiency::whPerMile),
        field("miles", &DriveEfficiency::miles),
        field("drives", &DriveEfficiency::drives),
        field("days", &DriveEfficiency::days),
    };
};

struct NominalInfo {
    std::optional<std::string> label;
    std::optional<std::int64_t> wheel;
    std::optional<std::string> cells;
    std::optional<std::string> chemistry;
    std::optional<std::string> format;
    std::optional<std::string> factory;
    std::optional<std::string> country;

    bool operator==(const NominalInfo&) const = default;
    static constexpr std::string_view recordName = "NominalInfo";
    static constexpr auto fields = FieldTable{
        field("label", &NominalInfo::label),     field("wheel", &NominalInfo::wheel),
        field("cells", &NominalInfo::cells),     field("chemistry", &NominalInfo::chemistry),
        field("format", &NominalInfo::format),   field("factory", &NominalInfo::factory),
        field("country", &NominalInfo::country),
    };
};

struct BatteryHealth {
    std::optional<double> percent;
    std::optional<double> measuredKwh;
    std::optional<double> originalKwh;  // the baseline the member can set
    std::optional<std::string>
        confidence;  // "bms", "good", "fair", "low", "indirect", "unreliable"; else too little data
    std::optional<std::int64_t> sampleCount;
    std::optional<double> fullRange;
    std::optional<std::vector<HealthPoint>> history;
    std::optional<double> acEfficiency;
    std::optional<double> energy_left_kwh;
    std::optional<double> est_range;
    std::optional<DriveEfficiency> efficiency;
    std::optional<double> byCapacity;
    std::optional<double> byRange;
    std::optional<std::string> range_system;
    std::optional<NominalInfo> nominal;
    std::optional<double> charger_efficiency;              // battery energy ÷ AC input over a matched interval
    std::optional<std::string> charger_efficiency_source;  // "measured" from matched readings
    std::optional<std::int64_t> charger_efficiency_sessions;
    std::optional<double> charger_efficiency_at;
    std::optional<std::string> charger_efficiency_where;
    std::optional<double> charger_efficiency_typical;
    std::optional<std::string> capacity_method;
    std::optional<std::string> capacity_note;
    std::optional<double> capacity_at;
    std::optional<double> charger_input_kwh;
    std::optional<double> charger_battery_kwh;
    std::optional<std::string> capacity_source;
    std::optional<double> bms_nominal_kwh;

    // The caption and explanation of the AC charging efficiency. `locale` is an
    // ICU locale id and `timeZone` an IANA zone id; empty means the user's.
    std::string chargerEfficiencyCaption(std::string_view locale, std::string_view timeZone) const;
    std::string chargerEfficiencyCaption() const { return chargerEfficiencyCaption({}, {}); }
    std::string chargerEfficiencyExplanation() const;

    bool operator==(const BatteryHealth&) const = default;
    static constexpr std::string_view recordName = "BatteryHealth";
    static constexpr auto fields = FieldTable{
        field("percent", &BatteryHealth::percent),
        field("measuredKwh", &BatteryHealth::measuredKwh),
        field("originalKwh", &BatteryHealth::originalKwh),
        field("confidence", &BatteryHealth::confidence),
        field("sampleCount", &BatteryHealth::sampleCount),
        field("fullRange", &BatteryHealth::fullRange),
        field("history", &BatteryHealth::history),
        field("acEfficiency", &BatteryHealth::acEfficiency),
        field("energy_left_kwh", &BatteryHealth::energy_left_kwh),
        field("est_range", &BatteryHealth::est_range),
        field("efficiency", &BatteryHealth::efficiency),
        field("byCapacity", &BatteryHealth::byCapacity),
        field("byRange", &BatteryHealth::byRange),
        field("range_system", &BatteryHealth::range_system),
        field("nominal", &BatteryHealth::nominal),
        field("charger_efficiency", &BatteryHealth::charger_efficiency),
        field("charger_efficiency_source", &BatteryHealth::charger_efficiency_source),
        field("charger_efficiency_sessions", &BatteryHealth::charger_efficiency_sessions),
        field("charger_efficiency_at", &BatteryHealth::charger_efficiency_at),
        field("charger_efficiency_where", &BatteryHealth::charger_efficiency_where),
        field("charger_efficiency_typical", &BatteryHealth::charger_efficiency_typical),
        field("capacity_method", &BatteryHealth::capacity_method),
        field("capacity_note", &BatteryHealth::capacity_note),
        field("capacity_at", &BatteryHealth::capacity_at),
        field("charger_input_kwh", &BatteryHealth::charger_input_kwh),
        field("charger_battery_kwh", &BatteryHealth::charger_battery_kwh),
        field("capacity_source", &BatteryHealth::capacity_source),
        field("bms_nominal_kwh", &BatteryHealth::bms_nominal_kwh),
    };
};

QV_EXTERN_RECORD_CODEC(HealthPoint)
QV_EXTERN_RECORD_CODEC(DriveEfficiency)
QV_EXTERN_RECORD_CODEC(NominalInfo)
QV_EXTERN_RECORD_CODEC(BatteryHealth)

}  // namespace qv
