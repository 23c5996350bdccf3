#pragma once
// The week's shares of online, asleep and offline as one capsule.

#include <QWidget>

#include "app/diagnosis/HistorySections.h"

namespace qv::app::pages {

class StateBar : public QWidget {
    Q_OBJECT
public:
    explicit StateBar(const StateShares& shares, QWidget* parent = nullptr);
    void setShares(const StateShares& shares);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    StateShares shares_;
};

}  // namespace qv::app::pages
