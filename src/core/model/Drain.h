#pragma once
// What a car loses while it stands still, asleep and awake, over a period;
// drives and charges are left out. Energies are kWh; times ms since 1970.

#include "core/model/Record.h"

namespace qv {

// The figures of one state, asleep or awake and parked.
struct DrainSide {
    std::optional<double> kwh;
    std::optional<double> hours;
    std::optional<std::int64_t> segments;
    std::optional<double> wAvg;  // watts

    bool operator==(const DrainSide&) const = default;
    static constexpr std::string_view recordName = "DrainReport.Side";
    static constexpr auto fields = FieldTable{
        field("kwh", &DrainSide::kwh),
        field("hours", &DrainSide::hours),
        field("segments", &DrainSide::segments),
        field("wAvg", &DrainSide::wAvg),
    };
};

// The awake loss split by consumer, kWh each.
struct DrainConsumers {
    std::optional<double> climate;
    std::optional<double> heater;  // battery heater
    std::optional<double> sentry;
    std::optional<double> cabin;  // cabin overheat protection
    std::optional<double> other;  // the computer and the rest

    bool operator==(const DrainConsumers&) const = default;
    static constexpr std::string_view recordName = "DrainReport.Consumers";
    static constexpr auto fields = FieldTable{
        field("climate", &DrainConsumers::climate), field("heater", &DrainConsumers::heater),
        field("sentry", &DrainConsumers::sentry),   field("cabin", &DrainConsumers::cabin),
        field("other", &DrainConsumers::other),
    };
};

struct DrainReport {
    using Side = DrainSide;
    using Consumers = DrainConsumers;

    std::optional<double> from;
    std::optional<double> to;
    std::optional<std::string> method;
    std::optional<Side> asleep;
    std::optional<Side> online;  // awake and parked
    std::optional<Consumers> consumers;
    std::optional<double> total;   // kWh
    std::optional<double> perDay;  // kWh

    bool operator==(const DrainReport&) const = default;
    static constexpr std::string_view recordName = "DrainReport";
    static constexpr auto fields = FieldTable{
        field("from", &DrainReport::from),     field("to", &DrainReport::to),
        field("method", &DrainReport::method), field("asleep", &DrainReport::asleep),
        field("online", &DrainReport::online), field("consumers", &DrainReport::consumers),
        field("total", &DrainReport::total),   field("perDay", &DrainReport::perDay),
    };
};

QV_EXTERN_RECORD_CODEC(DrainSide)
QV_EXTERN_RECORD_CODEC(DrainConsumers)
QV_EXTERN_RECORD_CODEC(DrainReport)

}  // namespace qv
