#pragma once
// The notification layer as one program runs it: the background check on the
// task utility (one run at a time), the live stream's alerts through the same
// gate, and the member's answers to a notification (open the alerts, snooze
// the car for 3 h, mute it until tomorrow). The application and the
// background service each make one.

#include <QObject>
#include <functional>
#include <optional>
#include <string>

#include "app/model/ModelHooks.h"
#include "app/model/Tasks.h"
#include "app/services/notify/Notifier.h"

namespace qv::app::notify {

class NotificationCenter : public QObject {
    Q_OBJECT
public:
    // `openAlerts`: a click on a notification; `signedOut`: the server
    // refused the session during a check (main thread).
    NotificationCenter(std::function<void()> openAlerts, std::function<void()> signedOut, QObject* parent = nullptr);

    // Starts a check unless one runs; `done` gets its outcome (none: skipped).
    void runCheck(const std::optional<std::string>& trigger = std::nullopt,
                  std::function<void(std::optional<std::string>)> done = {});
    bool checking() const { return check_.isRunning(); }

    // The model's hooks: streamed alerts and the push registration.
    ModelHooks modelHooks();

    // The member's answer to a notification.
    void answer(const OpenNotification& shown, const QString& action);

private:
    void postStreamed(const StreamedAlert& alert);

    std::function<void()> openAlerts_;
    std::function<void()> signedOut_;
    TaskRunner check_{this};
    TaskRunner snooze_{this};
};

}  // namespace qv::app::notify
