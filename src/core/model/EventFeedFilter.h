#pragma once
// The alerts page's filters: which events it asks the server for, the keys
// its load and its cache go by, and whether an event that arrives live
// belongs in the list it shows.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/model/Event.h"
#include "core/model/Feed.h"

namespace qv {

struct EventFeedFilter {
    static constexpr std::int64_t kPageSize = 50;
    // Asked for while no kind is chosen; the chips offer no other kinds.
    static const std::vector<std::string>& defaultKinds();
    // The ranges' ids, which are their labels too.
    static const std::vector<std::string>& ranges();

    std::string range = "7d";
    std::string vin;  // empty: every car
    std::set<std::string> kinds;
    std::set<std::string> severities;
    std::string query;  // sent as typed

    // The chosen kinds sorted, else the default kinds in their own order.
    std::vector<std::string> sentKinds() const;
    std::vector<std::string> sentSeverities() const;
    // Days back of the range; absent for "All" and for an id it does not know.
    std::optional<int> rangeDays() const;
    // The range's start in whole ms since 1970, seen at `nowMs`.
    std::optional<std::int64_t> startMs(double nowMs) const;

    // What restarts the load: every filter but the search text, which has
    // its own pause. No kind chosen gives an empty kinds part.
    std::string taskKey() const;
    // "events|<range>|<vin>|<kinds sent>|<severities>|<query>".
    std::string cacheKey() const;

    // Whether a live event passes the filters (its id is the list's concern;
    // the range is not tested: a live event is new).
    bool admits(const FeedEvent& event) const;

    bool operator==(const EventFeedFilter&) const = default;
};

FeedEvent feedEventOf(const AppEvent& event);

}  // namespace qv
