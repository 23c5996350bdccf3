#pragma once
// A car's state history and the alerts page's event feed. Times are ms since
// 1970.

#include "core/model/Record.h"

namespace qv {

struct StateHistoryChange {
    std::optional<double> ts;
    std::optional<std::string> state;

    bool operator==(const StateHistoryChange&) const = default;
    static constexpr std::string_view recordName = "StateHistoryResponse.Change";
    static constexpr auto fields = FieldTable{
        field("ts", &StateHistoryChange::ts),
        field("state", &StateHistoryChange::state),
    };
};

// A car's state at the start of a period and every change after it.
struct StateHistoryResponse {
    using Change = StateHistoryChange;

    std::optional<std::string> vin;
    std::optional<double> from;
    std::optional<double> to;
    std::optional<std::string> initial;
    std::optional<std::vector<Change>> changes;

    bool operator==(const StateHistoryResponse&) const = default;
    static constexpr std::string_view recordName = "StateHistoryResponse";
    static constexpr auto fields = FieldTable{
        field("vin", &StateHistoryResponse::vin),         field("from", &StateHistoryResponse::from),
        field("to", &StateHistoryResponse::to),           field("initial", &StateHistoryResponse::initial),
        field("changes", &StateHistoryResponse::changes),
    };
};

// One event of the alerts page; the same keys as the timeline's events; identity `id`.
struct FeedEvent {
    std::int64_t id = 0;
    std::optional<std::string> vin;
    std::optional<std::string> kind;      // "alert", "state", "command", …
    std::optional<std::string> severity;  // "info" when compared and absent
    std::optional<std::string> name;
    std::optional<std::string> detail;
    std::optional<JSONValue> data;  // free-form payload
    std::optional<double> ts;       // ms since 1970

    bool operator==(const FeedEvent&) const = default;
    static constexpr std::string_view recordName = "FeedEvent";
    static constexpr auto fields = FieldTable{
        field("id", &FeedEvent::id),     field("vin", &FeedEvent::vin),
        field("kind", &FeedEvent::kind), field("severity", &FeedEvent::severity),
        field("name", &FeedEvent::name), field("detail", &FeedEvent::detail),
        field("data", &FeedEvent::data), field("ts", &FeedEvent::ts),
    };
};

// One page of the alerts page with the number of events matching in all pages.
struct FeedPage {
    std::optional<std::int64_t> total;
    std::optional<std::vector<FeedEvent>> events;

    bool operator==(const FeedPage&) const = default;
    static constexpr std::string_view recordName = "FeedPage";
    static constexpr auto fields = FieldTable{
        field("total", &FeedPage::total),
        field("events", &FeedPage::events),
    };
};

QV_EXTERN_RECORD_CODEC(StateHistoryChange)
QV_EXTERN_RECORD_CODEC(StateHistoryResponse)
QV_EXTERN_RECORD_CODEC(FeedEvent)
QV_EXTERN_RECORD_CODEC(FeedPage)

}  // namespace qv
