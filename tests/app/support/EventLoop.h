#pragma once
// Runs the main thread's event loop until a condition holds or time runs out.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <functional>

namespace qv::test {

inline bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 3000) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

// Lets queued calls arrive for a while (to show that something did not happen).
inline void settle(int ms = 100) {
    waitUntil([] { return false; }, ms);
}

}  // namespace qv::test
