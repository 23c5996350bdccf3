#pragma once
// A time of day picked, never typed: the hour and the minute as two of the
// design's pop-ups, "07 : 30". Minutes come in fives, and a stored minute
// between them is offered as well, so that an opened rule shows what it holds.

#include <QWidget>
#include <vector>

#include "app/automations/RuleValues.h"

namespace qv::design {
class PopUpButton;
}

namespace qv::app::pages {

// The minutes offered: every fifth, with `kept` in its place when it is not one.
std::vector<int> offeredMinutes(int kept);

class ClockField : public QWidget {
    Q_OBJECT
public:
    explicit ClockField(ClockTime time, QWidget* parent = nullptr);
    ClockTime time() const { return time_; }
    void setTime(ClockTime time);

signals:
    void timeChanged(ClockTime time);

private:
    void fillMinutes();
    ClockTime time_;
    design::PopUpButton* hours_;
    design::PopUpButton* minutes_;
};

}  // namespace qv::app::pages
