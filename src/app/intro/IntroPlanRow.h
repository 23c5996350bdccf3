#pragma once
// One plan of the plan picker: its symbol, title and line, and a mark that
// shows whether it is the one picked. The whole row takes the click.

#include <QAbstractButton>

#include "app/intro/IntroPlans.h"

namespace qv::app::pages {

class IntroPlanRow : public QAbstractButton {
    Q_OBJECT
public:
    IntroPlanRow(IntroPlan plan, QWidget* parent = nullptr);
    void setPicked(bool picked);
    bool picked() const { return picked_; }
    const IntroPlan& plan() const { return plan_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    IntroPlan plan_;
    bool picked_ = false;
};

}  // namespace qv::app::pages
