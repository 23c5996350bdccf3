#pragma once
// The battery health card: the health gauge, the pack's rows, the measured
// capacity over time and the way to set the capacity when new.

#include <functional>
#include <optional>

#include "app/charging/BatteryInsights.h"
#include "app/design/CardStyle.h"

class QVBoxLayout;

namespace qv::design {
class DialGauge;
class QVBadge;
}  // namespace qv::design

namespace qv::design::charts {
class ChartView;
}

namespace qv::app::pages {

class BatteryHealthCard : public design::Card {
    Q_OBJECT
public:
    explicit BatteryHealthCard(QWidget* parent = nullptr);
    // Hides itself without a health figure or for an unreliable estimate.
    void setReport(const std::optional<BatteryHealth>& battery, const std::optional<Latest>& latest, bool fahrenheit,
                   double nowMs);
    const std::vector<HealthRow>& rows() const { return rows_; }
    bool historyShown() const;
    design::charts::ChartView* historyChart() const { return history_; }

signals:
    void adjustRequested();

private:
    std::vector<HealthRow> rows_;
    std::optional<BatteryHealth> shownBattery_;  // what the badge, gauge and history show
    design::QVBadge* badge_;
    design::DialGauge* gauge_;
    QVBoxLayout* rowsColumn_;
    QWidget* historyCaption_;
    design::charts::ChartView* history_;
    // The chart's colours are the appearance's: its spec is made again on a change.
    std::function<void()> drawHistory_;
};

}  // namespace qv::app::pages
