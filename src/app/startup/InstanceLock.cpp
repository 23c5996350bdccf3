#include "app/startup/InstanceLock.h"

#include <QDeadlineTimer>
#include <QThread>
#include <algorithm>

namespace qv::startup {
namespace {

constexpr int kRetryMs = 50;

}  // namespace

InstanceLock::InstanceLock(const QString& socketPath) : lock_(socketPath + QStringLiteral(".lock")) {
    // Stale only when the program that holds it is gone, however long it ran.
    lock_.setStaleLockTime(0);
}

bool InstanceLock::claim() { return lock_.isLocked() || lock_.tryLock(0); }

bool InstanceLock::handOver(const std::function<bool(int remainingMs)>& attempt) {
    const QDeadlineTimer deadline(kHandOverMs);
    for (;;) {
        if (attempt(int(std::max<qint64>(1, deadline.remainingTime())))) return true;
        if (deadline.hasExpired()) return false;
        // The holder has not listened yet: it is starting this very moment.
        QThread::msleep(kRetryMs);
    }
}

}  // namespace qv::startup
