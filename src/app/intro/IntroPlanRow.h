#pragma once
// One plan of the plan picker: its symbol, title and line, and a mark that
// shows whether it is the one picked. The whole row takes the click; the
// line wraps, never cut, and the row is as tall as it needs.

#include <QAbstractButton>

#include "app/intro/IntroPlans.h"

namespace qv::app::pages {

class IntroPlanRow : public QAbstractButton {
    Q_OBJECT
public:
    IntroPlanRow(IntroPlan plan, QWidget* parent = nullptr);
    void setPicked(bool picked);
    // Half the padding above and below, for a low page.
    void setTight(bool tight);
    bool picked() const { return picked_; }
    const IntroPlan& plan() const { return plan_; }
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    // The lines the plan's line takes in a row this wide.
    int lineCount(int width) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static qreal textWidth(int width);
    QRectF lineBounds(qreal width) const;

    qreal padY() const;

    IntroPlan plan_;
    bool picked_ = false;
    bool tight_ = false;
};

}  // namespace qv::app::pages
