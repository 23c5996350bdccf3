#include "app/model/ResumeWatch.h"

#include <QDateTime>
#include <QPointer>
#include <cmath>

#include "app/design/BackgroundPool.h"
#include "app/handback/WindowThread.h"

namespace qv::app {

namespace {

constexpr int kClockBeatMs = 5000;
// More than this between the two clocks over one beat is a sleep or a clock
// set forward, not a late beat.
constexpr double kClockJumpMs = 3000;

constexpr auto kLogindService = "org.freedesktop.login1";
constexpr auto kLogindPath = "/org/freedesktop/login1";
constexpr auto kLogindManager = "org.freedesktop.login1.Manager";

}  // namespace

ResumeWatch& ResumeWatch::shared() {
    static ResumeWatch* const watch = [] {
        auto* made = new ResumeWatch();
        // The system bus connects on a worker (it may take a while to answer)
        // and is followed from the window's thread.
        design::backgroundPool().start([self = QPointer<ResumeWatch>(made)] {
            QDBusConnection::systemBus();
            handback::onWindowThread([self] {
                if (self) self->followLogind(QDBusConnection::systemBus());
            });
        });
        return made;
    }();
    return *watch;
}

ResumeWatch::ResumeWatch() {
    monotonic_.start();
    wallMs_ = [] { return double(QDateTime::currentMSecsSinceEpoch()); };
    monotonicMs_ = [this] { return double(monotonic_.elapsed()); };
    noteClocks();
    beat_.setInterval(kClockBeatMs);
    // Late by a second or two changes nothing: the jumps it looks for are larger.
    beat_.setTimerType(Qt::VeryCoarseTimer);
    connect(&beat_, &QTimer::timeout, this, &ResumeWatch::checkClocks);
    beat_.start();
}

void ResumeWatch::followLogind(QDBusConnection system) {
    if (following_ || !system.isConnected()) return;
    following_ = system.connect(kLogindService, kLogindPath, kLogindManager, QStringLiteral("PrepareForSleep"), this,
                                SLOT(prepareForSleep(bool)));
}

void ResumeWatch::announceResume() {
    noteClocks();
    emit resumed();
}

void ResumeWatch::setClocksForTesting(std::function<double()> wallMs, std::function<double()> monotonicMs) {
    if (wallMs && monotonicMs) {
        wallMs_ = std::move(wallMs);
        monotonicMs_ = std::move(monotonicMs);
    } else {
        wallMs_ = [] { return double(QDateTime::currentMSecsSinceEpoch()); };
        monotonicMs_ = [this] { return double(monotonic_.elapsed()); };
    }
    noteClocks();
}

void ResumeWatch::checkClocks() {
    const double wall = wallMs_() - lastWallMs_;
    const double monotonic = monotonicMs_() - lastMonotonicMs_;
    if (wall - monotonic > kClockJumpMs) return announceResume();
    noteClocks();
}

void ResumeWatch::prepareForSleep(bool sleeping) {
    if (!sleeping) announceResume();
}

void ResumeWatch::noteClocks() {
    lastWallMs_ = wallMs_();
    lastMonotonicMs_ = monotonicMs_();
}

}  // namespace qv::app
