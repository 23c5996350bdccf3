#pragma once
// The server's timeline of alerts, state changes and command results.

#include "core/model/Record.h"

namespace qv {

// One event of the timeline; identity `id`.
struct AppEvent {
    std::int64_t id = 0;
    std::optional<std::string> vin;
    std::optional<std::string> kind;      // "alert", "state", "command", …
    std::optional<std::string> severity;  // "info" when compared and absent
    std::optional<std::string> name;
    std::optional<std::string> detail;
    std::optional<JSONValue> data;  // free-form payload
    std::optional<double> ts;       // ms since 1970

    bool operator==(const AppEvent&) const = default;
    static constexpr std::string_view recordName = "AppEvent";
    static constexpr auto fields = FieldTable{
        field("id", &AppEvent::id),     field("vin", &AppEvent::vin),
        field("kind", &AppEvent::kind), field("severity", &AppEvent::severity),
        field("name", &AppEvent::name), field("detail", &AppEvent::detail),
        field("data", &AppEvent::data), field("ts", &AppEvent::ts),
    };
};

struct EventsResponse {
    std::optional<std::vector<AppEvent>> events;

    bool operator==(const EventsResponse&) const = default;
    static constexpr std::string_view recordName = "EventsResponse";
    static constexpr auto fields = FieldTable{
        field("events", &EventsResponse::events),
    };
};

QV_EXTERN_RECORD_CODEC(AppEvent)
QV_EXTERN_RECORD_CODEC(EventsResponse)

}  // namespace qv
