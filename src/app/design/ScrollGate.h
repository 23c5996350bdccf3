#pragma once
// Whether anything in the window is being scrolled, shared by everything that
// holds still meanwhile: live values wait (the model), maps are built only
// once it is quiet (map slots), and the space backdrop pauses its drift.
//
// Each moving scroll area is one entry of a set; the gate also keeps the time
// of the last movement, so that "quiet" means nothing moves and nothing has
// moved for a moment. `isQuiet` may be asked from any thread; the rest is for
// the main thread.

#include <QObject>
#include <QUuid>
#include <atomic>
#include <functional>
#include <mutex>
#include <set>

class QAbstractScrollArea;

namespace qv::design {

class ScrollGate : public QObject {
    Q_OBJECT
public:
    static constexpr double kMinimumQuiet = 0.3;  // seconds
    static ScrollGate& shared();

    // No area is moving and at least max(0.3 s, minGap) passed since the last
    // movement. Any thread; allocates nothing.
    bool isQuiet(double minGapSeconds) const;
    // Whether any area is moving now.
    bool scrolling() const;

    // An area starts or stops moving. Every call counts as a movement (the
    // quiet time runs from the stop) and announces the new state, also when
    // it did not change.
    void setActive(bool moving, const QUuid& area);
    // Content moved without a start or stop (a movement now, no announcement).
    void noteMovement();

    // A stand-in area for code that has no scroll area of its own (and
    // tests): true starts it moving; false stops it without counting as a
    // movement.
    void setScrolling(bool scrolling);

    // Reports the area's scrolling: it starts moving with the first change of
    // either bar and stops once its bars have been still for a moment, or when
    // it is hidden or destroyed.
    void watch(QAbstractScrollArea* area);

    // Tests: seconds on a clock of their own.
    void setClockForTesting(std::function<double()> now) { now_ = std::move(now); }
    // Tests: nothing moving, no movement ever, the real clock.
    void resetForTesting();

signals:
    // After every start or stop; true while any area moves. The space
    // backdrop hears the same through design::ScrollingNotice.
    void scrollingChanged(bool scrolling);

private:
    ScrollGate();
    double now() const;
    void announce(bool scrolling);

    // One lock per field, never both at once.
    mutable std::mutex activeLock_;
    std::set<QUuid> active_;
    std::atomic<double> lastMove_{0};
    std::function<double()> now_;
    const QUuid standIn_;
};

}  // namespace qv::design
