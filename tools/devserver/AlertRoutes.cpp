// The event feed joins the fixed sample events with a long generated-looking
// history (events-feed.json, times given as minutes before now), so that the
// alerts page has several hundred events across kinds, severities and both
// cars, whichever day it runs.

#include "AlertRoutes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "Clock.h"

namespace qv::devserver {
namespace {

std::vector<std::string> listParam(const RouteRequest& request, const char* name) {
    std::vector<std::string> items;
    std::stringstream list(param(request, name).value_or(""));
    for (std::string item; std::getline(list, item, ',');)
        if (!item.empty()) items.push_back(item);
    return items;
}

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return text;
}

// Every event of the cars, in no order.
Json allEvents(const ServerState& state, double nowMs) {
    Json events = Json::array();
    if (auto sample = readSampleJson(state, "events.json"); sample && sample->contains("events"))
        for (const auto& event : (*sample)["events"]) events.push_back(event);
    if (auto feed = readSampleJson(state, "events-feed.json"); feed && feed->contains("events")) {
        for (auto event : (*feed)["events"]) {
            const double minutesAgo = event.value("ago_min", 0.0);
            event.erase("ago_min");
            event["ts"] = std::floor(nowMs - minutesAgo * 60'000.0);
            events.push_back(std::move(event));
        }
    }
    for (const auto& raised : state.alerts.all()) events.push_back(raised);
    return events;
}

// The server's own events (kinds "app", "connectivity", "error"): the sample
// ones and those the operations raised. They join the feed only when a
// request names one of their kinds, so that the car pages read as before.
void addServerEvents(const ServerState& state, Json& events, double nowMs) {
    if (auto sample = readSampleJson(state, "system-events.json"); sample && sample->contains("events")) {
        for (auto event : (*sample)["events"]) {
            event["ts"] = std::floor(nowMs - event.value("ago_min", 0.0) * 60'000.0);
            event.erase("ago_min");
            events.push_back(std::move(event));
        }
    }
    for (const auto& event : state.operations.raised()) events.push_back(event);
}

// Newest first.
void newestFirst(Json& events) {
    std::stable_sort(events.begin(), events.end(),
                     [](const Json& a, const Json& b) { return a.value("ts", 0.0) > b.value("ts", 0.0); });
}

// "limit", "offset", "from", "vin", "kinds", "severities" and "q" (in the
// name or the detail, any case) narrow it; "total" counts every match.
Reply events(ServerState& state, const RouteRequest& request) {
    const auto limit = wholeParam(request, "limit").value_or(50);
    const auto offset = std::max<std::int64_t>(wholeParam(request, "offset").value_or(0), 0);
    if (limit < 0) return errorReply(400, "invalid_request", "\"limit\" must not be negative.");
    const auto from = wholeParam(request, "from");
    const auto vin = param(request, "vin");
    const auto kinds = listParam(request, "kinds");
    const auto severities = listParam(request, "severities");
    const auto query = lowered(param(request, "q").value_or(""));
    const auto listed = [](const std::vector<std::string>& list, const std::string& value) {
        return list.empty() || std::find(list.begin(), list.end(), value) != list.end();
    };
    Json matching = Json::array();
    // The feed's "minutes before now" count from the first request: an event
    // keeps its time from one answer to the next, as a real server's does.
    static const double firstAskedMs = nowMs();
    auto all = allEvents(state, firstAskedMs);
    const bool serverKinds = std::any_of(kinds.begin(), kinds.end(), [](const std::string& kind) {
        return kind == "app" || kind == "connectivity" || kind == "error";
    });
    if (serverKinds) addServerEvents(state, all, firstAskedMs);
    newestFirst(all);
    for (const auto& event : all) {
        if (vin && !vin->empty() && event.value("vin", "") != *vin) continue;
        if (from && event.value("ts", 0.0) < double(*from)) continue;
        if (!listed(kinds, event.value("kind", "")) || !listed(severities, event.value("severity", "info"))) continue;
        if (!query.empty() &&
            lowered(event.value("name", "") + " " + event.value("detail", "")).find(query) == std::string::npos)
            continue;
        matching.push_back(event);
    }
    Json page = Json::array();
    for (auto i = offset; i < std::int64_t(matching.size()) && i < offset + limit; ++i)
        page.push_back(matching[std::size_t(i)]);
    return jsonReply(200, Json{{"total", matching.size()}, {"events", std::move(page)}});
}

Reply rules(ServerState& state, const RouteRequest&) {
    auto answer = readSampleJson(state, "rules.json");
    if (!answer) return errorReply(500, "no_sample_data", "This endpoint has no sample data.");
    // The member's rules and plan as last saved, over the sample's.
    const Json saved = state.savedSettings.over(Json::object());
    if (saved.contains("notify_rules")) (*answer)["values"] = saved["notify_rules"];
    if (saved.contains("notify_plan")) (*answer)["plan"] = saved["notify_plan"];
    return jsonReply(200, *answer);
}

constexpr Route kAlertRoutes[] = {
    {"GET", "/api/app/events", events},
    {"GET", "/api/app/rules", rules},
};

}  // namespace

std::span<const Route> alertRoutes() { return kAlertRoutes; }

std::optional<Json> eventWithId(const ServerState& state, std::int64_t id) {
    const double now = nowMs();
    Json events = allEvents(state, now);
    addServerEvents(state, events, now);
    for (auto& event : events) {
        const auto found = event.find("id");
        if (found != event.end() && found->is_number_integer() && found->get<std::int64_t>() == id)
            return std::move(event);
    }
    return std::nullopt;
}

}  // namespace qv::devserver
