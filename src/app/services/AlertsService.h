#pragma once
// The alerts page's and the rules page's server work, for workers of the task
// utility: the event feed (its first page through the response cache), the
// notification rules and their save. Each call blocks and throws the
// client's error. The account's settings (plan, snoozes, settings) are saved
// through `AccountSettings`.

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "app/model/ErrorText.h"
#include "core/model/EventFeedFilter.h"
#include "core/model/Feed.h"
#include "core/model/NotifyRules.h"
#include "core/model/ServerSettings.h"

namespace qv::app {

// How a cache-first load of the feed's first page ended.
struct FeedLoad {
    // False when nothing was asked or shown: no session, or the session changed.
    bool settled = true;
    // The age of a cached page left on screen; absent after a fresh one.
    std::optional<double> age;
};

struct AlertsService {
    static constexpr double kFeedMaxAgeSeconds = 60;
    static constexpr double kRulesMaxAgeSeconds = 600;
    static constexpr const char* kRulesCacheKey = "rules";

    // Cache-first: `deliver` (on this worker) gets a known page at once and a
    // fresh one when the known one is older than a minute, or `force`. Throws
    // the server's error when it failed and no page could be shown.
    static FeedLoad loadFirstPage(const EventFeedFilter& filter, bool force, double nowMs,
                                  const std::function<void(const FeedPage&)>& deliver);
    // A further page, straight from the server.
    static FeedPage fetchPage(const EventFeedFilter& filter, std::int64_t offset, double nowMs);

    static std::optional<double> loadRules(bool force, const std::function<void(const RulesResponse&)>& deliver);
    // Replaces the rules page's cached answer (after a save or a plan switch).
    static void storeRules(const RulesResponse& rules);

    // The rules page's batched save; its answer goes to the account's
    // settings (`AccountSettings::takeInRules`).
    static void saveRules(const std::map<std::string, JSONValue>& values);

    // What the alerts page says when the server did not give it the events:
    // a sentence for the member (a refused search asks for a shorter one) and
    // the technical detail ("HTTP 414") apart, for its "Details".
    static ErrorText feedFailureText(std::exception_ptr error);
};

}  // namespace qv::app
