#pragma once
// Push: the transport that would carry the server's alerts to this desktop,
// and what the application does with a pushed alert. There is no push
// service on this desktop, so the transport in use is the null one and the
// local road (the background check) carries every alert; the logic below is
// fed messages by hand and stays ready for a transport that arrives.

#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "core/json/Json.h"

namespace qv::app::notify {

class PushTransport {
public:
    virtual ~PushTransport() = default;
    virtual bool available() const = 0;
    // Asks for a device token; none when there is no service.
    virtual std::optional<std::string> deviceToken() = 0;
};

class NullPushTransport final : public PushTransport {
public:
    bool available() const override { return false; }
    std::optional<std::string> deviceToken() override { return std::nullopt; }
};

PushTransport& pushTransport();

// Renews the registration when a transport is there; true when it registered.
bool refreshPushRegistration(PushTransport& transport);

// A notification as it arrives: its title, its "ev" payload, and whether a
// push brought it.
struct ArrivingAlert {
    std::string title;
    Json userInfo;  // {"ev": {"id": …, "vin": …, "ts": …}} or anything else
    bool pushed = false;
};

// The events a push or an earlier notification already told: the remembered
// pushed ids and the events of the notifications still on screen.
std::set<std::int64_t> pushedOrDeliveredEventIds();

// Notes a pushed, shown or answered alert, key by key: its time moves
// "lastEventTs", its id is told; while a member is signed in, its car's
// widget refresh stamp becomes now, and with `reloadWidgets` the widgets are
// marked reloaded and asked to reload (their loads then take nothing read
// before the alert). `now`: seconds since 1970 (tests).
void rememberPushedEvent(const Json& userInfo, bool reloadWidgets, std::optional<double> now = std::nullopt);
// The user info of a notification as the notification layer keeps it: the
// "ev" payload with the event's id, car and time (which moves the background
// check's last-seen time).
Json notificationUserInfo(const std::optional<std::int64_t>& eventId, const std::optional<std::string>& vin,
                          const std::optional<double>& ts);

enum class Presentation { full, listOnly, none };
// While the window is open: a push does not repeat what was shown locally.
Presentation foregroundPresentation(const ArrivingAlert& alert);

// A push starts a check when the last run is older than 180 s (`now` in
// seconds since 1970).
bool pushCallsForCheck(double now);

}  // namespace qv::app::notify
