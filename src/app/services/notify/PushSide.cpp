#include "app/services/notify/PushSide.h"

#include "app/services/notify/AlertPoster.h"
#include "app/services/notify/WidgetReload.h"
#include "core/store/PreferenceKeys.h"
#include "core/store/Preferences.h"
#include "core/store/Store.h"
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

void rememberPushedEvent(const Json& userInfo, bool reloadWidgets, std::optional<double> now) {
    const Json* ev = eventPayload(userInfo);
    if (!ev) return;
    // Key by key: a foreign value of one does not stop the others.
    if (const auto ts = ev->find("ts"); ts != ev->end() && ts->is_number()) {
        const double at = ts->get<double>();
        prefs::edit(prefs::Suite::shared, [at](prefs::Edit& edit) {
            if (edit.get(prefs::lastEventTs) < at) edit.set(prefs::lastEventTs, at);
        });
    }
    if (auto id = payloadId(userInfo)) store::rememberPushedEventId(*id);
    if (!Store::isSignedIn()) return;
    const auto vin = ev->find("vin");
    if (vin == ev->end() || !vin->is_string() || vin->get<std::string>().empty()) return;
    Store::setWidgetRefreshedAt(vin->get<std::string>(), now.value_or(nowSince1970()));
    if (!reloadWidgets) return;
    store::markWidgetsReloaded(store::widgetSignature(now), now);
    requestWidgetReload();
}

Json notificationUserInfo(const std::optional<std::int64_t>& eventId, const std::optional<std::string>& vin,
                          const std::optional<double>& ts) {
    Json ev = Json::object();
    if (eventId) ev["id"] = *eventId;
    if (vin) ev["vin"] = *vin;
    if (ts) ev["ts"] = *ts;
    return Json{{"ev", ev}};
}

Presentation foregroundPresentation(const ArrivingAlert& alert) {
    const auto id = payloadId(alert.userInfo);
    rememberPushedEvent(alert.userInfo, true);
    if (!alert.pushed) return Presentation::full;
    if (id) return wasEventPostedRecently(*id) ? Presentation::listOnly : Presentation::full;
    return wasTitlePostedRecently(alert.title) ? Presentation::none : Presentation::full;
}

bool pushCallsForCheck(double now) { return now - prefs::get(prefs::refreshLastRunAt) > kPushCheckGapSeconds; }

}  // namespace qv::app::notify
