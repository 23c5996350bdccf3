#include "app/maps/ScrollGate.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace qv::app::maps {

namespace {
constexpr int kStillAfterMs = 150;  // bars that have not moved for this long have stopped
}

ScrollGate::ScrollGate() { clock_.start(); }

ScrollGate& ScrollGate::shared() {
    static ScrollGate* gate = new ScrollGate();
    return *gate;
}

double ScrollGate::now() const { return now_ ? now_() : clock_.elapsed() / 1000.0; }

void ScrollGate::setScrolling(bool scrolling) {
    if (scrolling) noteMovement();
    if (scrolling == scrolling_) return;
    scrolling_ = scrolling;
    emit scrollingChanged(scrolling);
}

void ScrollGate::noteMovement() { lastMovement_ = now(); }

bool ScrollGate::isQuiet(double minGapSeconds) const {
    return !scrolling_ && now() - lastMovement_ >= std::max(kMinimumQuiet, minGapSeconds);
}

void ScrollGate::watch(QAbstractScrollArea* area) {
    auto* still = new QTimer(area);
    still->setSingleShot(true);
    still->setInterval(kStillAfterMs);
    connect(still, &QTimer::timeout, this, [this] { setScrolling(false); });
    for (QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()}) {
        connect(bar, &QScrollBar::valueChanged, still, [this, still] {
            setScrolling(true);
            still->start();
        });
    }
}

}  // namespace qv::app::maps
