#include "app/services/notify/NotificationCenter.h"

#include <QDateTime>
#include <QPointer>
#include <chrono>
#include <thread>

#include "app/handback/WindowThread.h"
#include "app/model/ErrorText.h"
#include "app/model/Tasks.h"
#include "app/services/notify/AlertPoster.h"
#include "app/services/notify/ArtworkFiles.h"
#include "app/services/notify/MissedAlertCheck.h"
#include "app/services/notify/NotifyGate.h"
#include "app/services/notify/PushSide.h"
#include "app/services/notify/SnoozeTime.h"
#include "app/services/notify/WidgetReload.h"
#include "app/startup/FirstFrame.h"
#include "core/net/API.h"
#include "core/net/NotifyCalls.h"
#include "core/store/PreferenceKeys.h"
#include "core/store/Preferences.h"
#include "core/store/Store.h"
#include "core/text/DateText.h"

namespace qv::app::notify {
namespace {

// While pushes work, a streamed alert gives its push this head start.
constexpr auto kPushHeadStart = std::chrono::seconds(5);

// The stream's alert, on a worker: after the push's head start, unless the
// session changed or a push or an earlier notification told the event.
void deliverStreamAlert(const StreamedAlert& alert, const AlertPost& post) {
    if (prefs::get(prefs::pushRegisteredAt) > 0 && prefs::get(prefs::pushServerReady))
        std::this_thread::sleep_for(kPushHeadStart);
    if (Store::sessionKey() != alert.sessionKey) return;
    if (alert.eventId && pushedOrDeliveredEventIds().contains(*alert.eventId)) return;
    rememberAlertTitle(alert.title);
    // Shown while the application runs: its car changed, and the widgets load it afresh.
    if (postAlertNotification(post).shown())
        rememberPushedEvent(notificationUserInfo(alert.eventId, alert.vin, post.ts), true);
}

void tellSnoozeNotSaved(const std::string& vin, double until, std::exception_ptr error) {
    NotificationRequest notice;
    notice.identifier = "snooze-failed-" + vin;
    notice.summary = QStringLiteral("Snooze not saved on the server");
    const QString end = QString::fromStdString(formatShortTime(until));
    notice.body = QString::fromStdString(errorDescription(error, "The server did not answer.")) +
                  QStringLiteral(" Alerts for this car stay quiet on this computer until %1.").arg(end);
    // The service may take a moment to answer: not on the main thread.
    detail::taskPool().start([notice] { Notifier::current().post(notice); });
}

// A question's notification is posted and closed in the order asked: one
// thread, so that a close never overtakes its post.
QThreadPool& questionPool() {
    static QThreadPool* pool = [] {
        auto* created = new QThreadPool;
        created->setMaxThreadCount(1);
        return created;
    }();
    return *pool;
}

}  // namespace

NotificationCenter::NotificationCenter(SnoozeHold& snoozes, std::function<void()> openAlerts,
                                       std::function<void()> signedOut, QObject* parent)
    : QObject(parent), openAlerts_(std::move(openAlerts)), signedOut_(std::move(signedOut)), snoozes_(&snoozes) {
    sweepArtworkFolder();
    followDesktopScheme();
    installWidgetReloadRequest();
    const auto listen = [self = QPointer<NotificationCenter>(this)] {
        if (!self) return;
        Notifier::current().setActionHandler([self](const OpenNotification& shown, const QString& action) {
            if (self) self->answer(shown, action);
        });
    };
    // Listening asks the session bus twice and waits for both answers: a
    // window's start does it once its first frame is out, before any
    // notification of this run can be clicked.
    if (startup::startingUp())
        startup::afterFirstFrame(listen);
    else
        listen();
}

void NotificationCenter::runCheck(const std::optional<std::string>& trigger,
                                  std::function<void(std::optional<std::string>)> done) {
    if (check_.isRunning()) return;
    QPointer<NotificationCenter> self(this);
    const CheckHooks hooks{[self] {
        // The run is on a worker: the sign-out happens on the main thread.
        handback::onWindowThread([self] {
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
    hooks.reloadWidgetTimelines = [] { requestWidgetReload(); };
    return hooks;
}

void NotificationCenter::postStreamed(const StreamedAlert& alert) {
    const GateInput gate{alert.severity, eventNotifyFlag(alert.data), alert.vin, std::nullopt, alert.ruleKey};
    if (!shouldNotifyLocally(gate, double(QDateTime::currentMSecsSinceEpoch()))) return;
    AlertPost post{alert.title,    alert.body, alert.identifier,
                   alert.severity, alert.vin,  alert.ruleKey,
                   alert.carName,  alert.ts,   artworkMetricsFromPayload(alert.data)};
    // Each on its own: an alert that arrives next must not cancel this one.
    detail::taskPool().start([alert, post] { deliverStreamAlert(alert, post); });
}

void NotificationCenter::answer(const OpenNotification& shown, const QString& action) {
    if (const auto question = questions_.find(shown.identifier); question != questions_.end()) {
        if (action == QLatin1String(kCancelAction) || action == QLatin1String(kDefaultAction)) {
            const auto onAction = question->second;
            onAction(action == QLatin1String(kCancelAction));
        }
        return;
    }
    // An answered alert says its car changed: the widgets load it afresh.
    rememberPushedEvent(notificationUserInfo(shown.eventId, shown.vin, shown.ts), true);
    if (action == QLatin1String(kDefaultAction)) {
        if (openAlerts_) openAlerts_();
        return;
    }
    if (action != QLatin1String(kSnoozeAction) && action != QLatin1String(kMuteAction)) return;
    if (!shown.vin) return;
    snooze(*shown.vin, snoozeUntil(action.toStdString(), QDateTime::currentDateTime()));
}

void NotificationCenter::snooze(const std::string& vin, double until) {
    if (!snoozes_) return;
    // Held on this device at once, so the gate honours it even when the server is away.
    const std::uint64_t number = snoozes_->request(vin, until);
    actions_.start([vin, until] { return setNotifySnooze(API::main(), vin, until); },
                   [hold = snoozes_, number](const SnoozeHold::Snoozes& remaining) {
                       if (hold) hold->answer(number, remaining);
                   },
                   [hold = snoozes_, number, vin, until](std::exception_ptr error) {
                       // The hold stays: this computer keeps quiet for the car;
                       // the member learns that the server did not take it.
                       if (hold) hold->fail(number);
                       tellSnoozeNotSaved(vin, until, error);
                   });
}

void NotificationCenter::announceQuestion(const std::string& identifier, const QString& question, const QString& body,
                                          std::function<void(bool cancel)> onAction) {
    questions_[identifier] = std::move(onAction);
    NotificationRequest notice;
    notice.identifier = identifier;
    notice.summary = question;
    notice.body = body;
    notice.urgency = Urgency::critical;  // stays until answered
    notice.cancelAction = true;
    questionPool().start([notice] { Notifier::current().post(notice); });
}

void NotificationCenter::endQuestion(const std::string& identifier) {
    if (!questions_.erase(identifier)) return;
    questionPool().start([identifier] { Notifier::current().close(identifier); });
}

}  // namespace qv::app::notify
