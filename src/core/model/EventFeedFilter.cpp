#include "core/model/EventFeedFilter.h"

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

std::string joined(const std::vector<std::string>& items) {
    std::string text;
    for (const auto& item : items) {
        if (!text.empty()) text += ',';
        text += item;
    }
    return text;
}

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return text;
}

}  // namespace

const std::vector<std::string>& EventFeedFilter::defaultKinds() {
    static const std::vector<std::string> kinds{"alert", "state", "command"};
    return kinds;
}

const std::vector<std::string>& EventFeedFilter::ranges() {
    static const std::vector<std::string> ids{"24h", "7d", "30d", "90d", "All"};
    return ids;
}

std::vector<std::string> EventFeedFilter::sentKinds() const {
    if (kinds.empty()) return defaultKinds();
    return {kinds.begin(), kinds.end()};
}

std::vector<std::string> EventFeedFilter::sentSeverities() const { return {severities.begin(), severities.end()}; }

std::optional<int> EventFeedFilter::rangeDays() const {
    if (range == "24h") return 1;
    if (range == "7d") return 7;
    if (range == "30d") return 30;
    if (range == "90d") return 90;
    return std::nullopt;
}

std::optional<std::int64_t> EventFeedFilter::startMs(double nowMs) const {
    const auto days = rangeDays();
    if (!days) return std::nullopt;
    return std::int64_t(std::trunc(nowMs - double(*days) * 86'400'000.0));
}

std::string EventFeedFilter::taskKey() const {
    return range + "|" + vin + "|" + joined({kinds.begin(), kinds.end()}) + "|" + joined(sentSeverities());
}

std::string EventFeedFilter::cacheKey() const {
    return "events|" + range + "|" + vin + "|" + joined(sentKinds()) + "|" + joined(sentSeverities()) + "|" + query;
}

bool EventFeedFilter::admits(const FeedEvent& event) const {
    if (!vin.empty() && event.vin.value_or("") != vin) return false;
    const auto sent = sentKinds();
    if (std::find(sent.begin(), sent.end(), event.kind.value_or("")) == sent.end()) return false;
    if (!severities.empty() && !severities.contains(event.severity.value_or(""))) return false;
    if (!query.empty()) {
        const auto text = lowered(event.name.value_or("") + " " + event.detail.value_or(""));
        if (text.find(lowered(query)) == std::string::npos) return false;
    }
    return true;
}

FeedEvent feedEventOf(const AppEvent& event) {
    return FeedEvent{event.id, event.vin, event.kind, event.severity, event.name, event.detail, event.data, event.ts};
}

}  // namespace qv
