#pragma once
// One row of the alerts timeline: the severity dot, the title with its kind,
// car and severity chips, the time and the detail; the whole row opens the
// event's detail.

#include <QAbstractButton>

#include "core/model/Car.h"
#include "core/model/Feed.h"

namespace qv::app::pages {

class EventRow : public QAbstractButton {
    Q_OBJECT
public:
    EventRow(const FeedEvent& event, const std::vector<Vehicle>& cars, QWidget* parent = nullptr);
    const FeedEvent& event() const { return event_; }
    // The texts shown, in reading order (tests and accessibility).
    QStringList shownTexts() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    FeedEvent event_;
    QStringList texts_;
    bool hovering_ = false;
};

}  // namespace qv::app::pages
