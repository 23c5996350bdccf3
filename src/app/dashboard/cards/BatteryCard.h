#pragma once
// The battery card: level readouts, the draggable charge limit, the level's
// trend and the range and energy rows.

#include "app/dashboard/cards/DashCard.h"

namespace qv::design {
class ChargeLimitBar;
class StyledLabel;
}  // namespace qv::design

namespace qv::app::pages {

class BatteryCard : public DashCard {
    Q_OBJECT
public:
    BatteryCard(DashCardHub& hub, QWidget* parent = nullptr);
    void refresh() override;
    design::ChargeLimitBar* limitBar() const { return bar_; }
    QString limitCaption() const;
    SparkStrip* trend() const { return trend_; }
    RowsView* rows() const { return rows_; }

private:
    double pageLimit() const;
    StatsView* stats_;
    QWidget* limitRow_;
    design::ChargeLimitBar* bar_;
    design::StyledLabel* caption_;
    SparkStrip* trend_;
    RowsView* rows_;
    std::optional<double> dragLimit_;  // while the member drags, ahead of the page's value
};

}  // namespace qv::app::pages
