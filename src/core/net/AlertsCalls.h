#pragma once
// The alerts page's reads: one page of the event feed for a set of filters,
// and the notification rules with their plans.

#include <cstdint>
#include <string>

#include "core/model/EventFeedFilter.h"
#include "core/model/Feed.h"
#include "core/model/NotifyRules.h"

namespace qv {

class API;

// "/api/app/events?limit=50&offset=…" with the filters; every value from the
// filters, the car included, goes through the one query encoder. A comma
// inside one kind or severity is escaped so that it cannot split the list.
std::string eventFeedPath(const EventFeedFilter& filter, std::int64_t offset, double nowMs);

FeedPage fetchEventFeed(const API& api, const EventFeedFilter& filter, std::int64_t offset, double nowMs);

// GET "/api/app/rules".
RulesResponse fetchNotifyRules(const API& api);

}  // namespace qv
