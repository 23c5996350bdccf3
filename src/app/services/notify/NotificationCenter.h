#pragma once
// The notification layer as one program runs it: the background check on the
// task utility (one run at a time), the live stream's alerts through the same
// gate, and the member's answers to a notification (open the alerts, snooze
// the car for 3 h, mute it until tomorrow). The application and the
// background service each make one.

#include <QObject>
#include <QPointer>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "app/model/ModelHooks.h"
#include "app/model/SnoozeHold.h"
#include "app/model/Tasks.h"
#include "app/services/notify/Notifier.h"

namespace qv::app::notify {

class NotificationCenter : public QObject {
    Q_OBJECT
public:
    // `snoozes`: the program's one owner of snoozes, which the notifications'
    // snoozes go through; `openAlerts`: a click on a notification;
    // `signedOut`: the server refused the session during a check (main thread).
    NotificationCenter(SnoozeHold& snoozes, std::function<void()> openAlerts, std::function<void()> signedOut,
                       QObject* parent = nullptr);

    // Starts a check unless one runs; `done` gets its outcome (none: skipped).
    // A check that ends without an outcome (called off, or its session
    // changed under it) calls nothing, and the next check runs as usual.
    void runCheck(const std::optional<std::string>& trigger = std::nullopt,
                  std::function<void(std::optional<std::string>)> done = {});
    bool checking() const { return check_.isRunning(); }

    // The model's hooks: streamed alerts, the push registration and the
    // widgets' reload.
    ModelHooks modelHooks();

    // The member's answer to a notification. Each snooze is its own request:
    // a second one, for this car or another, never calls off the first.
    void answer(const OpenNotification& shown, const QString& action);
    // Snoozes sent whose answers have not been handled yet.
    int snoozesUnderWay() const { return actions_.runningCount(); }

    // A question waiting in the window, told on the desktop: a click on the
    // notification calls `onAction(false)`, its "Cancel" `onAction(true)`.
    void announceQuestion(const std::string& identifier, const QString& question, const QString& body,
                          std::function<void(bool cancel)> onAction);
    // Takes the question's notification down (answered, or withdrawn).
    void endQuestion(const std::string& identifier);

private:
    void postStreamed(const StreamedAlert& alert);
    void snooze(const std::string& vin, double until);

    std::function<void()> openAlerts_;
    std::function<void()> signedOut_;
    TaskRunner check_{this};
    TaskGroup actions_{this};
    QPointer<SnoozeHold> snoozes_;  // its owner may go first when a program ends
    std::map<std::string, std::function<void(bool)>> questions_;
};

}  // namespace qv::app::notify
