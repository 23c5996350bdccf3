#include "core/net/AlertsCalls.h"

#include "core/model/Feed.h"
#include "core/model/NotifyRules.h"
#include "core/model/OnDemandReader.h"
#include "core/net/API.h"
#include "core/net/ApiPath.h"
#include "core/url/Url.h"

namespace qv {
namespace {

std::string encodedList(const std::vector<std::string>& items) {
    std::string text;
    for (const auto& item : items) {
        if (!text.empty()) text += ',';
        for (char c : encodeQueryValue(item)) {
            if (c == ',')
                text += "%2C";
            else
                text += c;
        }
    }
    return text;
}

}  // namespace

std::string eventFeedPath(const EventFeedFilter& filter, std::int64_t offset, double nowMs) {
    ApiPath path("/api/app/events");
    path.query("limit", EventFeedFilter::kPageSize).query("offset", offset);
    if (!filter.query.empty()) path.query("q", filter.query);
    if (!filter.vin.empty()) path.query("vin", filter.vin);
    std::string text = path.text();
    text += "&kinds=" + encodedList(filter.sentKinds());
    if (!filter.severities.empty()) text += "&severities=" + encodedList(filter.sentSeverities());
    if (const auto start = filter.startMs(nowMs)) text += "&from=" + std::to_string(*start);
    return text;
}

FeedPage fetchEventFeed(const API& api, const EventFeedFilter& filter, std::int64_t offset, double nowMs) {
    return api.send<FeedPage>(API::makeRequest(eventFeedPath(filter, offset, nowMs), "GET"));
}

RulesResponse fetchNotifyRules(const API& api) {
    return api.send<RulesResponse>(API::makeRequest("/api/app/rules", "GET"));
}

}  // namespace qv
