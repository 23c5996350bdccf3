#pragma once
// A car's charging history with full detail, totals and a split by kind of
// site, as the charging page reads it. Times are ms since 1970.

#include "core/model/Record.h"

namespace qv {

// One charging session with every detail the server keeps; identity `id`.
struct ChargeSessionFull {
    std::string id;
    std::optional<std::string> vin;
    std::optional<double> started_at;
    std::optional<double> ended_at;
    std::optional<double> kwh;
    std::optional<double> cost;  // in `currency`
    std::optional<std::string> currency;
    std::optional<double> cost_in;  // as billed, in `currency_in`
    std::optional<std::string> currency_in;
    std::optional<double> soc_start;
    std::optional<double> soc_end;
    std::optional<std::string> location;
    std::optional<std::string> place;
    std::optional<std::string> address;
    std::optional<std::string> site_type;
    std::optional<double> miles_added;
    std::optional<std::string> cost_source;  // "tesla" or "rate"
    std::optional<double> efficiency;
    std::optional<std::string> efficiency_method;
    std::optional<std::string> efficiency_reason;
    std::optional<double> charger_input_kwh;
    std::optional<double> charger_battery_kwh;
    std::optional<double> pack_kwh;
    std::optional<double> lat;
    std::optional<double> lon;
    std::optional<double> avg_pack_temp;
    std::optional<double> avg_outside;
    std::optional<double> avg_inside;

    // The caption under the cost: what billed it, or where it comes from.
    std::optional<std::string> costSourceCaption(std::string_view locale) const;
    std::optional<std::string> costSourceCaption() const { return costSourceCaption({}); }

    bool operator==(const ChargeSessionFull&) const = default;
    static constexpr std::string_view recordName = "ChargeSessionFull";
    static constexpr auto fields = FieldTable{
        field("id", &ChargeSessionFull::id),
        field("vin", &ChargeSessionFull::vin),
        field("started_at", &ChargeSessionFull::started_at),
        field("ended_at", &ChargeSessionFull::ended_at),
        field("kwh", &ChargeSessionFull::kwh),
        field("cost", &ChargeSessionFull::cost),
        field("currency", &ChargeSessionFull::currency),
        field("cost_in", &ChargeSessionFull::cost_in),
        field("currency_in", &ChargeSessionFull::currency_in),
        field("soc_start", &ChargeSessionFull::soc_start),
        field("soc_end", &ChargeSessionFull::soc_end),
        field("location", &ChargeSessionFull::location),
        field("place", &ChargeSessionFull::place),
        field("address", &ChargeSessionFull::address),
        field("site_type", &ChargeSessionFull::site_type),
        field("miles_added", &ChargeSessionFull::miles_added),
        field("cost_source", &ChargeSessionFull::cost_source),
        field("efficiency", &ChargeSessionFull::efficiency),
        field("efficiency_method", &ChargeSessionFull::efficiency_method),
        field("efficiency_reason", &ChargeSessionFull::efficiency_reason),
        field("charger_input_kwh", &ChargeSessionFull::charger_input_kwh),
        field("charger_battery_kwh", &ChargeSessionFull::charger_battery_kwh),
        field("pack_kwh", &ChargeSessionFull::pack_kwh),
        field("lat", &ChargeSessionFull::lat),
        field("lon", &ChargeSessionFull::lon),
        field("avg_pack_temp", &ChargeSessionFull::avg_pack_temp),
        field("avg_outside", &ChargeSessionFull::avg_outside),
        field("avg_inside", &ChargeSessionFull::avg_inside),
    };
};

struct ChargingTotals {
    std::optional<std::int64_t> n;
    std::optional<double> kwh;
    std::optional<double> cost;
    std::optional<double> miles;

    bool operator==(const ChargingTotals&) const = default;
    static constexpr std::string_view recordName = "ChargingTotals";
    static constexpr auto fields = FieldTable{
        field("n", &ChargingTotals::n),
        field("kwh", &ChargingTotals::kwh),
        field("cost", &ChargingTotals::cost),
        field("miles", &ChargingTotals::miles),
    };
};

// The totals of one kind of charging site.
struct SiteTypeBucket {
    std::optional<std::string> site_type;
    std::optional<std::int64_t> n;
    std::optional<double> kwh;
    std::optional<double> cost;

    std::string id() const { return site_type.value_or("other"); }

    bool operator==(const SiteTypeBucket&) const = default;
    static constexpr std::string_view recordName = "SiteTypeBucket";
    static constexpr auto fields = FieldTable{
        field("site_type", &SiteTypeBucket::site_type),
        field("n", &SiteTypeBucket::n),
        field("kwh", &SiteTypeBucket::kwh),
        field("cost", &SiteTypeBucket::cost),
    };
};

// One page of a car's charging history; `nextOffset` is absent on the last page.
struct ChargingFull {
    std::optional<std::vector<ChargeSessionFull>> sessions;
    std::optional<ChargingTotals> totals;
    std::optional<std::vector<SiteTypeBucket>> bySite;
    std::optional<std::int64_t> nextOffset;

    bool operator==(const ChargingFull&) const = default;
    static constexpr std::string_view recordName = "ChargingFull";
    static constexpr auto fields = FieldTable{
        field("sessions", &ChargingFull::sessions),
        field("totals", &ChargingFull::totals),
        field("bySite", &ChargingFull::bySite),
        field("nextOffset", &ChargingFull::nextOffset),
    };
};

QV_EXTERN_RECORD_CODEC(ChargeSessionFull)
QV_EXTERN_RECORD_CODEC(ChargingTotals)
QV_EXTERN_RECORD_CODEC(SiteTypeBucket)
QV_EXTERN_RECORD_CODEC(ChargingFull)

}  // namespace qv
