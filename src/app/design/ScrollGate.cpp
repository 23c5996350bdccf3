#include "app/design/ScrollGate.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <chrono>

#include "app/design/SpaceBackdrop.h"

namespace qv::design {

namespace {

constexpr int kStillAfterMs = 150;  // bars that have not moved for this long have stopped

// Follows one scroll area: its bars' movement, its hiding and its end.
class AreaWatch : public QObject {
public:
    AreaWatch(ScrollGate& gate, QAbstractScrollArea* area) : QObject(area), gate_(gate), id_(QUuid::createUuid()) {
        still_.setSingleShot(true);
        still_.setInterval(kStillAfterMs);
        connect(&still_, &QTimer::timeout, this, [this] { stop(); });
        for (QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()})
            connect(bar, &QScrollBar::valueChanged, this, [this] { moved(); });
        area->installEventFilter(this);
    }
    ~AreaWatch() override { stop(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide) stop();
        return QObject::eventFilter(watched, event);
    }

private:
    void moved() {
        if (moving_) {
            gate_.noteMovement();
        } else {
            moving_ = true;
            gate_.setActive(true, id_);
        }
        still_.start();
    }
    void stop() {
        still_.stop();
        if (!moving_) return;
        moving_ = false;
        gate_.setActive(false, id_);
    }

    ScrollGate& gate_;
    const QUuid id_;
    QTimer still_;
    bool moving_ = false;
};

}  // namespace

ScrollGate::ScrollGate() : standIn_(QUuid::createUuid()) {}

ScrollGate& ScrollGate::shared() {
    static ScrollGate* gate = new ScrollGate();
    return *gate;
}

double ScrollGate::now() const {
    if (now_) return now_();
    // Monotonic seconds since boot, like the system's uptime.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool ScrollGate::isQuiet(double minGapSeconds) const {
    {
        std::lock_guard lock(activeLock_);
        if (!active_.empty()) return false;
    }
    return now() - lastMove_.load() >= std::max(kMinimumQuiet, minGapSeconds);
}

bool ScrollGate::scrolling() const {
    std::lock_guard lock(activeLock_);
    return !active_.empty();
}

void ScrollGate::setActive(bool moving, const QUuid& area) {
    bool any = false;
    {
        std::lock_guard lock(activeLock_);
        if (moving)
            active_.insert(area);
        else
            active_.erase(area);
        any = !active_.empty();
    }
    lastMove_.store(now());
    announce(any);
}

void ScrollGate::noteMovement() { lastMove_.store(now()); }

void ScrollGate::setScrolling(bool scrolling) {
    if (scrolling) {
        setActive(true, standIn_);
        return;
    }
    bool any = false;
    {
        std::lock_guard lock(activeLock_);
        active_.erase(standIn_);
        any = !active_.empty();
    }
    announce(any);
}

void ScrollGate::announce(bool scrolling) {
    emit scrollingChanged(scrolling);
    design::ScrollingNotice::instance().post(scrolling);
}

void ScrollGate::resetForTesting() {
    {
        std::lock_guard lock(activeLock_);
        active_.clear();
    }
    lastMove_.store(0);
    now_ = nullptr;
}

void ScrollGate::watch(QAbstractScrollArea* area) {
    if (area) new AreaWatch(*this, area);
}

}  // namespace qv::design
