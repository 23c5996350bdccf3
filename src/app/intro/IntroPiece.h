#pragma once
// What every intro page and illustration hears from the container: the room
// it has (`IntroMetrics`) and whether its page is the one in view. A page
// replays its entrance each time it becomes active and resets when it is left.

#include <QWidget>

#include "app/intro/IntroPaging.h"

namespace qv::app::pages {

class IntroPiece : public QWidget {
public:
    using QWidget::QWidget;

    virtual void setMetrics(const IntroMetrics& metrics) { metrics_ = metrics; }
    virtual void setActive(bool active) { active_ = active; }
    // A page too low for its content asks its parts to close their own
    // inner gaps; false gives them back.
    virtual void setTight(bool tight) { (void)tight; }

    const IntroMetrics& metrics() const { return metrics_; }
    bool active() const { return active_; }

protected:
    IntroMetrics metrics_;
    bool active_ = false;
};

}  // namespace qv::app::pages
