// The quota lives in memory for the life of the server: three sessions a
// week, each 15 minutes, the week starting again next Monday at midnight UTC.
// A start with no sessions left answers an inactive status (the client shows
// the quota); heartbeats keep a known, unexpired token alive.

#include "RealtimeRoutes.h"

#include <map>
#include <mutex>

#include "Clock.h"
#include "Days.h"

namespace qv::devserver {
namespace {

constexpr std::int64_t kWeeklySessions = 3;
constexpr std::int64_t kSessionMinutes = 15;
struct Quota {
    std::mutex mutex;
    std::int64_t used = 0;
    std::map<std::string, double> endsAt;  // running sessions by token
};

Quota& quota() {
    static Quota shared;
    return shared;
}

// Next Monday, 00:00 UTC (1970-01-01 was a Thursday).
double nextMondayMs(double now) {
    const auto days = std::int64_t(now / kDayMs);
    const std::int64_t weekday = (days + 3) % 7;  // 0 = Monday
    return double(days + 7 - weekday) * kDayMs;
}

Json statusOf(Quota& q, bool active, std::optional<double> endsAt) {
    Json status{{"active", active},
                {"remaining", std::max<std::int64_t>(kWeeklySessions - q.used, 0)},
                {"limit", kWeeklySessions},
                {"session_minutes", kSessionMinutes},
                {"resets_at", nextMondayMs(nowMs())}};
    if (endsAt) status["ends_at"] = *endsAt;
    return status;
}

Reply status(ServerState&, const RouteRequest& request) {
    if (!request.member) return jsonReply(401, Json{{"error", "unauthorized"}});
    Quota& q = quota();
    std::lock_guard lock(q.mutex);
    return jsonReply(200, statusOf(q, false, std::nullopt));
}

Reply action(ServerState&, const RouteRequest& request) {
    if (!request.member) return jsonReply(401, Json{{"error", "unauthorized"}});
    const auto body = request.jsonBody();
    if (!body || !body->contains("action") || !body->contains("token") || !(*body)["action"].is_string() ||
        !(*body)["token"].is_string())
        return errorReply(400, "invalid_request", "Send an action and a token.");
    const std::string what = (*body)["action"].get<std::string>();
    const std::string token = (*body)["token"].get<std::string>();
    if (token.empty()) return errorReply(400, "invalid_request", "The token is empty.");
    Quota& q = quota();
    std::lock_guard lock(q.mutex);
    const double now = nowMs();
    if (what == "start") {
        if (!body->contains("vin") || !(*body)["vin"].is_string())
            return errorReply(400, "invalid_request", "Send the car's vin to start.");
        if (q.used >= kWeeklySessions) return jsonReply(200, statusOf(q, false, std::nullopt));
        ++q.used;
        const double ends = now + double(kSessionMinutes) * 60'000;
        q.endsAt[token] = ends;
        return jsonReply(200, statusOf(q, true, ends));
    }
    if (what == "heartbeat") {
        const auto found = q.endsAt.find(token);
        if (found == q.endsAt.end() || found->second <= now) {
            if (found != q.endsAt.end()) q.endsAt.erase(found);
            return jsonReply(200, statusOf(q, false, std::nullopt));
        }
        return jsonReply(200, statusOf(q, true, found->second));
    }
    if (what == "stop") {
        q.endsAt.erase(token);
        return jsonReply(200, statusOf(q, false, std::nullopt));
    }
    return errorReply(400, "invalid_request", "Unknown action.");
}

constexpr Route kRealtimeRoutes[] = {
    {"GET", "/api/app/driving/realtime", status},
    {"POST", "/api/app/driving/realtime", action},
};

}  // namespace

std::span<const Route> realtimeRoutes() { return kRealtimeRoutes; }

}  // namespace qv::devserver
