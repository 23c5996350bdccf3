#include "app/services/notify/NotificationCenter.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QMetaObject>
#include <QPointer>
#include <QThreadPool>

#include "app/services/notify/AlertPoster.h"
#include "app/services/notify/ArtworkFiles.h"
#include "app/services/notify/MissedAlertCheck.h"
#include "app/services/notify/NotifyGate.h"
#include "app/services/notify/PushSide.h"
#include "app/services/notify/SnoozeTime.h"
#include "core/net/API.h"
#include "core/store/PreferenceKeys.h"
#include "core/store/Preferences.h"

namespace qv::app::notify {

NotificationCenter::NotificationCenter(std::function<void()> openAlerts, std::function<void()> signedOut,
                                       QObject* parent)
    : QObject(parent), openAlerts_(std::move(openAlerts)), signedOut_(std::move(signedOut)) {
    sweepArtworkFolder();
    Notifier::current().setActionHandler(
        [self = QPointer<NotificationCenter>(this)](const OpenNotification& shown, const QString& action) {
            if (self) self->answer(shown, action);
        });
}

void NotificationCenter::runCheck(const std::optional<std::string>& trigger,
                                  std::function<void(std::optional<std::string>)> done) {
    if (check_.isRunning()) return;
    QPointer<NotificationCenter> self(this);
    const CheckHooks hooks{[self] {
        // The run is on a worker: the sign-out happens on the main thread.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [self] {
            if (self && self->signedOut_) self->signedOut_();
        });
    }};
    check_.start([trigger, hooks] { return checkMissedAlerts(trigger, hooks); },
                 [done](std::optional<std::string> outcome) {
                     if (done) done(outcome);
                 },
                 [done](std::exception_ptr) {
                     if (done) done(std::nullopt);
                 });
}

ModelHooks NotificationCenter::modelHooks() {
    ModelHooks hooks;
    hooks.postStreamedAlert = [this](const StreamedAlert& alert) { postStreamed(alert); };
    hooks.registerForPush = [] { refreshPushRegistration(pushTransport()); };
    return hooks;
}

void NotificationCenter::postStreamed(const StreamedAlert& alert) {
    const GateInput gate{alert.severity, eventNotifyFlag(alert.data), alert.vin, std::nullopt, alert.ruleKey};
    if (!shouldNotifyLocally(gate, double(QDateTime::currentMSecsSinceEpoch()))) return;
    if (alert.eventId && wasEventPostedRecently(*alert.eventId)) return;
    AlertPost post{alert.title,    alert.body, alert.identifier,
                   alert.severity, alert.vin,  alert.ruleKey,
                   alert.carName,  alert.ts,   artworkMetricsFromPayload(alert.data)};
    rememberAlertTitle(alert.title);
    // Each on its own: an alert that arrives next must not cancel this one.
    QThreadPool::globalInstance()->start([post] { postAlertNotification(post); });
}

void NotificationCenter::answer(const OpenNotification& shown, const QString& action) {
    if (action == QLatin1String(kDefaultAction)) {
        if (openAlerts_) openAlerts_();
        return;
    }
    if (action != QLatin1String(kSnoozeAction) && action != QLatin1String(kMuteAction)) return;
    if (!shown.vin) return;
    const std::string vin = *shown.vin;
    const double until = snoozeUntil(action.toStdString(), QDateTime::currentDateTime());
    // Held here at once, so the gate honours it even when the server is away.
    prefs::edit(prefs::Suite::shared, [&](prefs::Edit& edit) {
        Json snooze = edit.get(prefs::notifySnooze);
        if (!snooze.is_object()) snooze = Json::object();
        snooze[vin] = until;
        edit.set(prefs::notifySnooze, snooze);
    });
    snooze_.start([vin, until] { return API::main().setNotifySnooze(vin, until); },
                  [](const std::map<std::string, double>& remaining) {
                      Json snooze = Json::object();
                      for (const auto& [key, value] : remaining) snooze[key] = value;
                      prefs::set(prefs::notifySnooze, snooze);
                  },
                  [](std::exception_ptr) {});
}

}  // namespace qv::app::notify
