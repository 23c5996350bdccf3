#pragma once
// Whether the page is being scrolled, shared by everything that holds back
// heavy work while it is (live maps wait for quiet before they are built).
// Scroll areas register themselves; any movement of their bars counts.

#include <QElapsedTimer>
#include <QObject>

#include <functional>

class QAbstractScrollArea;

namespace qv::app::maps {

class ScrollGate : public QObject {
    Q_OBJECT
public:
    static constexpr double kMinimumQuiet = 0.3;  // seconds
    static ScrollGate& shared();

    bool scrolling() const { return scrolling_; }
    void setScrolling(bool scrolling);
    // A scroll movement happened now.
    void noteMovement();
    // No area is moving and at least max(0.3 s, minGap) passed since the last movement.
    bool isQuiet(double minGapSeconds) const;

    // Counts the area's scrolling as movement; an area counts as moving until
    // it has been still for a moment.
    void watch(QAbstractScrollArea* area);

    // Tests: seconds on a clock of their own.
    void setClockForTesting(std::function<double()> now) { now_ = std::move(now); }

signals:
    void scrollingChanged(bool scrolling);

private:
    ScrollGate();
    double now() const;

    bool scrolling_ = false;
    double lastMovement_ = -1e9;
    QElapsedTimer clock_;
    std::function<double()> now_;
};

}  // namespace qv::app::maps
