#pragma once
// The one owner of a program's snoozes: the requests it sends (a snooze from
// a notification's button, a resume from the alerts' pages) go through one
// ledger, so that answers coming back in any order never undo a later
// request, and the device key that holds the snoozes for the alert gate
// ("notifySnooze") is written by one function. The application's account
// settings own one and hand it to the notification layer; the notification
// service, which has no session model, makes its own. Main thread.
//
// The caller runs the request on its own task: it asks for a number before
// sending, and hands over the answer or the failure.

#include <QObject>
#include <cstdint>
#include <string>

#include "app/model/SnoozeLedger.h"
#include "core/store/Preferences.h"

namespace qv::app {

class SnoozeHold : public QObject {
    Q_OBJECT
public:
    using Snoozes = SnoozeLedger::Snoozes;

    explicit SnoozeHold(QObject* parent = nullptr) : QObject(parent) {}

    // Notes a request about to be sent for `vin` (`until` 0: its snooze ends)
    // and answers its number. A snooze holds on this device at once, so the
    // gate honours it while the server is away or refuses it.
    std::uint64_t request(const std::string& vin, double until);
    // The server's snoozes in answer to request `number`, with every request
    // it may not have seen laid over them: mirrored, then announced.
    void answer(std::uint64_t number, const Snoozes& remaining);
    // Request `number` failed: it no longer stands over other answers (a
    // snooze held here stays until the server's snoozes are next taken in).
    void fail(std::uint64_t number);

    // The one writer of the device key: `snoozes` as the gate reads them.
    static void mirror(prefs::Edit& edit, const Snoozes& snoozes);

signals:
    // The server's snoozes after an answer, as mirrored.
    void answered(const qv::app::SnoozeHold::Snoozes& snoozes);

private:
    SnoozeLedger ledger_;
};

}  // namespace qv::app
