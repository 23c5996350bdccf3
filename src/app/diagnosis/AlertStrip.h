#pragma once
// Thirty days of alerts as columns of dots, today last; a day's dots tell
// its alerts on hover, and a press opens the alerts.

#include <QWidget>
#include <functional>
#include <vector>

#include "app/diagnosis/AlertDays.h"

namespace qv::app::pages {

class AlertStrip : public QWidget {
    Q_OBJECT
public:
    AlertStrip(std::function<void()> open, QWidget* parent = nullptr);
    void setDays(std::vector<AlertDay> days);
    const std::vector<AlertDay>& days() const { return days_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    int dayAt(QPointF point) const;
    std::vector<AlertDay> days_;
    std::function<void()> open_;
};

}  // namespace qv::app::pages
