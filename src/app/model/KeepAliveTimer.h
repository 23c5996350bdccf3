#pragma once
// One timer armed for the moment a reading outlives the live stream's
// keep-alive. What such a rule decides changes with time alone, and the
// answer that would tell may never come (a frozen server, a sleeping link):
// the owner re-checks the rule when this fires, not only on the next answer.
// The timer runs on the monotonic clock, which stands still while the machine
// sleeps: on waking (ResumeWatch) the rule is looked at again at once.

#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>

namespace qv::app {

class KeepAliveTimer : public QObject {
    Q_OBJECT
public:
    // `nowMs`: the owner's clock in ms since 1970 (tests move it).
    KeepAliveTimer(std::function<double()> nowMs, QObject* parent);

    // `outlived` fires once, from the event loop, as soon as a reading taken
    // at `lastReadingMs` has outlived the keep-alive by the owner's clock (at
    // once for one that already has); absent: nothing fires. Each call
    // replaces the previous one.
    void watch(std::optional<double> lastReadingMs);
    bool watching() const { return due_.has_value(); }
    // Looks at the owner's clock now: `outlived` fires at once when the
    // reading has outlived the keep-alive meanwhile, else the timer is set
    // anew for what is left.
    void recheck();

signals:
    void outlived();

private:
    void arm();

    std::function<double()> nowMs_;
    std::optional<double> due_;
    QTimer timer_;
};

}  // namespace qv::app
