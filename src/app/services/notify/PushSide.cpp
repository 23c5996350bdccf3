#include "app/services/notify/PushSide.h"

#include "app/services/notify/AlertPoster.h"
#include "core/store/PreferenceKeys.h"
#include "core/store/Preferences.h"
#include "core/store/WidgetBookkeeping.h"

namespace qv::app::notify {
namespace {

constexpr double kPushCheckGapSeconds = 180;

const Json* eventPayload(const Json& userInfo) {
    if (!userInfo.is_object()) return nullptr;
    auto ev = userInfo.find("ev");
    return ev != userInfo.end() && ev->is_object() ? &*ev : nullptr;
}

std::optional<std::int64_t> payloadId(const Json& userInfo) {
    const Json* ev = eventPayload(userInfo);
    if (!ev || !ev->contains("id") || !(*ev)["id"].is_number_integer()) return std::nullopt;
    return (*ev)["id"].get<std::int64_t>();
}

}  // namespace

PushTransport& pushTransport() {
    static NullPushTransport none;
    return none;
}

std::set<std::int64_t> pushedOrDeliveredEventIds() {
    const auto remembered = store::recentPushedEventIds();
    std::set<std::int64_t> told(remembered.begin(), remembered.end());
    for (const OpenNotification& open : Notifier::current().openNotifications())
        if (open.eventId) told.insert(*open.eventId);
    return told;
}

bool refreshPushRegistration(PushTransport& transport) {
    if (!transport.available()) return false;
    return transport.deviceToken().has_value();
}

void rememberPushedEvent(const Json& userInfo) {
    if (auto id = payloadId(userInfo)) store::rememberPushedEventId(*id);
    const Json* ev = eventPayload(userInfo);
    if (!ev || !ev->contains("ts") || !(*ev)["ts"].is_number()) return;
    const double ts = (*ev)["ts"].get<double>();
    prefs::edit(prefs::Suite::shared, [&](prefs::Edit& edit) {
        if (edit.get(prefs::lastEventTs) < ts) edit.set(prefs::lastEventTs, ts);
    });
}

Presentation foregroundPresentation(const ArrivingAlert& alert) {
    const auto id = payloadId(alert.userInfo);
    rememberPushedEvent(alert.userInfo);
    if (!alert.pushed) return Presentation::full;
    if (id) return wasEventPostedRecently(*id) ? Presentation::listOnly : Presentation::full;
    return wasTitlePostedRecently(alert.title) ? Presentation::none : Presentation::full;
}

bool pushCallsForCheck(double now) { return now - prefs::get(prefs::refreshLastRunAt) > kPushCheckGapSeconds; }

}  // namespace qv::app::notify
