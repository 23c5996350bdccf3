#pragma once
// The server's log of charging sessions, as the dashboard reads it. Times are
// ms since 1970.

#include "core/model/Record.h"

namespace qv {

// One charging session in short, for the dashboard and diagnosis; identity `id`.
struct ChargeSession {
    std::string id;  // a text, unlike drives and events
    std::optional<std::string> vin;
    std::optional<double> started_at;
    std::optional<double> ended_at;
    std::optional<double> kwh;
    std::optional<double> cost;  // in `currency`
    std::optional<std::string> currency;
    std::optional<double> cost_in;  // in `currency_in`
    std::optional<std::string> currency_in;
    std::optional<double> soc_start;
    std::optional<double> soc_end;
    std::optional<std::string> location;
    std::optional<std::string> place;
    std::optional<std::string> site_type;  // "supercharger" marks a Tesla Supercharger
    std::optional<double> avg_pack_temp;
    std::optional<double> avg_outside;
    std::optional<double> avg_inside;

    bool operator==(const ChargeSession&) const = default;
    static constexpr std::string_view recordName = "ChargeSession";
    static constexpr auto fields = FieldTable{
        field("id", &ChargeSession::id),
        field("vin", &ChargeSession::vin),
        field("started_at", &ChargeSession::started_at),
        field("ended_at", &ChargeSession::ended_at),
        field("kwh", &ChargeSession::kwh),
        field("cost", &ChargeSession::cost),
        field("currency", &ChargeSession::currency),
        field("cost_in", &ChargeSession::cost_in),
        field("currency_in", &ChargeSession::currency_in),
        field("soc_start", &ChargeSession::soc_start),
        field("soc_end", &ChargeSession::soc_end),
        field("location", &ChargeSession::location),
        field("place", &ChargeSession::place),
        field("site_type", &ChargeSession::site_type),
        field("avg_pack_temp", &ChargeSession::avg_pack_temp),
        field("avg_outside", &ChargeSession::avg_outside),
        field("avg_inside", &ChargeSession::avg_inside),
    };
};

// One page of sessions; `nextOffset` is absent on the last page.
struct ChargesResponse {
    std::optional<std::vector<ChargeSession>> sessions;
    std::optional<std::int64_t> nextOffset;

    bool operator==(const ChargesResponse&) const = default;
    static constexpr std::string_view recordName = "ChargesResponse";
    static constexpr auto fields = FieldTable{
        field("sessions", &ChargesResponse::sessions),
        field("nextOffset", &ChargesResponse::nextOffset),
    };
};

QV_EXTERN_RECORD_CODEC(ChargeSession)
QV_EXTERN_RECORD_CODEC(ChargesResponse)

}  // namespace qv
