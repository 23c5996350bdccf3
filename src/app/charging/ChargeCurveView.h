#pragma once
// One session's charge curve: power as a line over a faint area, the battery
// level as a dashed line rescaled onto the power axis, the scale's ends on
// either side, times underneath, a legend with peak and average, and the
// crosshair's readout of the nearest point.
//
//   ● charge power · peak 11 kW · avg 9.4 kW            ▬ ▬ battery
//   11 kW ┌──────────────────────────────────────────┐ 100%
//         │      ╭────────╮ - - - - - - - -          │
//         │ ____╱          ╲____                     │
//         └──────────────────────────────────────────┘ 30%
//           9:00 AM        10:00 AM         11:00 AM

#include <QWidget>

#include "app/services/ChargeCurve.h"

namespace qv::design {
class StyledLabel;
}
namespace qv::design::charts {
class ChartView;
}

namespace qv::app::pages {

class ChargeCurveView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPlotHeight = 150;
    static constexpr int kFiveLabelsWidth = 420;

    explicit ChargeCurveView(ChargeCurve curve, QWidget* parent = nullptr);
    const ChargeCurve& curve() const { return curve_; }
    design::charts::ChartView* chart() const { return chart_; }
    QString caption() const;
    QString topLabel() const;
    QString bottomLabel() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applySpec();

    ChargeCurve curve_;
    design::StyledLabel* caption_;
    design::StyledLabel* top_;
    design::StyledLabel* bottom_;
    design::charts::ChartView* chart_;
    int labelCount_ = 0;
};

}  // namespace qv::app::pages
