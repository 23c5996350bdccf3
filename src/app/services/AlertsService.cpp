#include "app/services/AlertsService.h"

#include "core/cache/ResponseCache.h"
#include "core/model/Feed.h"
#include "core/model/NotifyRules.h"
#include "core/model/OnDemandReader.h"
#include "core/net/API.h"
#include "core/net/AlertsCalls.h"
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

PlanSwitch AlertsService::switchPlan(const std::string& plan) {
    auto result = API::main().setNotifyPlan(plan);
    return {std::move(result.rules), std::move(result.plan)};
}

std::map<std::string, double> AlertsService::resumeSnooze(const std::string& vin) {
    return API::main().setNotifySnooze(vin, 0);
}

void AlertsService::saveSettings(const std::map<std::string, JSONValue>& patch) { API::main().saveSettings(patch); }

void AlertsService::saveRules(const std::map<std::string, JSONValue>& values) { API::main().saveNotifyRules(values); }

}  // namespace qv::app
