#include "app/services/AlertsService.h"

#include "core/cache/ResponseCache.h"
#include "core/model/Feed.h"
#include "core/model/NotifyRules.h"
#include "core/model/OnDemandReader.h"
#include "core/net/API.h"
#include "core/net/APIError.h"
#include "core/net/AlertsCalls.h"
#include "core/net/NotifyCalls.h"
#include "core/task/Cancellation.h"

namespace qv::app {

FeedLoad AlertsService::loadFirstPage(const EventFeedFilter& filter, bool force, double nowMs,
                                      const std::function<void(const FeedPage&)>& deliver) {
    bool delivered = false;
    std::exception_ptr failure;
    const auto age = ResponseCache::load<FeedPage>(
        filter.cacheKey(), kFeedMaxAgeSeconds, force,
        [&] {
            try {
                return fetchEventFeed(API::main(), filter, 0, nowMs);
            } catch (const Cancelled&) {
                throw;
            } catch (...) {
                failure = std::current_exception();
                throw;
            }
        },
        [&](const FeedPage& page) {
            delivered = true;
            deliver(page);
        });
    if (failure && !delivered) std::rethrow_exception(failure);
    if (!age && !delivered) return {false, std::nullopt};
    return {true, age};
}

FeedPage AlertsService::fetchPage(const EventFeedFilter& filter, std::int64_t offset, double nowMs) {
    return fetchEventFeed(API::main(), filter, offset, nowMs);
}

std::optional<double> AlertsService::loadRules(bool force, const std::function<void(const RulesResponse&)>& deliver) {
    return ResponseCache::load<RulesResponse>(
        kRulesCacheKey, kRulesMaxAgeSeconds, force, [] { return fetchNotifyRules(API::main()); }, deliver);
}

void AlertsService::storeRules(const RulesResponse& rules) {
    const auto key = ResponseCache::fullKey(kRulesCacheKey);
    if (!key) return;
    ResponseCache::store(*key, std::any(rules),
                         [](const std::any& value) { return toJson(std::any_cast<const RulesResponse&>(value)); });
}

void AlertsService::saveRules(const std::map<std::string, JSONValue>& values) { saveNotifyRules(API::main(), values); }

ErrorText AlertsService::feedFailureText(std::exception_ptr error) {
    constexpr int kTooLong = 414;
    ErrorText text = describeError(error, "The events could not be loaded.");
    try {
        if (error) std::rethrow_exception(error);
    } catch (const APIError& failure) {
        if (failure.kind() != APIError::Kind::http) return text;
        const bool ownWords = failure.message() && !failure.message()->empty();
        const std::string detail = failure.detail().empty() ? text.detail : failure.detail();
        if (failure.status() == kTooLong)
            return {"This search is too long for the server. Shorten it and try again.", detail};
        if (!ownWords && failure.status() >= 500)
            return {"The server couldn\u2019t list the events just now. Try again in a moment.", detail};
        if (!ownWords && failure.status() >= 400)
            return {"The server refused to list these events. Try other filters or a shorter search.", detail};
    } catch (...) {
    }
    return text;
}

}  // namespace qv::app
