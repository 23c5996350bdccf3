#pragma once
// Seven day buttons, Sunday first. An empty set means every day and shows
// all seven as chosen; a click turns one day off or on.

#include <QWidget>
#include <set>

namespace qv::app::pages {

// The set after a click on `day`: an empty set stands for all seven.
std::set<int> toggledDay(const std::set<int>& days, int day);

class DayPicker : public QWidget {
    Q_OBJECT
public:
    explicit DayPicker(std::set<int> days, QWidget* parent = nullptr);
    const std::set<int>& days() const { return days_; }
    void clickDay(int day);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void daysChanged(const std::set<int>& days);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QRectF dayRect(int day) const;
    std::set<int> days_;
};

}  // namespace qv::app::pages
