#include "app/services/notify/SnoozeTime.h"

#include <QTimeZone>

#include "app/services/notify/Notifier.h"

namespace qv::app::notify {

double snoozeUntil(std::string_view action, const QDateTime& now) {
    if (action == kSnoozeAction) return double(now.toSecsSinceEpoch() + 3 * 3600) * 1000;
    const QDate tomorrow = now.date().addDays(1);
    QDateTime morning(tomorrow, QTime(7, 0), now.timeZone());
    // A clock change that skips 07:00 moves to the next time that exists.
    if (!morning.isValid()) morning = QDateTime(tomorrow, QTime(8, 0), now.timeZone());
    if (!morning.isValid()) morning = QDateTime(tomorrow.startOfDay(now.timeZone()));
    return double(morning.toSecsSinceEpoch()) * 1000;
}

}  // namespace qv::app::notify
