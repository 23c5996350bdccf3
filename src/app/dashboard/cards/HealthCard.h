#pragma once
// The battery-health card: the health gauge beside the report's rows, the
// measured capacity's trend against the "new" line, and how the figure was
// obtained. Its header button opens the "when new" sheet.

#include "app/dashboard/cards/DashCard.h"
#include "app/dashboard/cards/HealthCardModel.h"

class QAbstractButton;
class QBoxLayout;
class QVBoxLayout;

namespace qv::design {
class DialGauge;
}

namespace qv::app::pages {

class HealthCard : public DashCard {
    Q_OBJECT
public:
    HealthCard(DashCardHub& hub, QWidget* parent = nullptr);
    void refresh() override;
    HealthBody body() const { return body_; }
    QAbstractButton* adjustButton() const { return adjust_; }
    design::charts::ChartView* trendChart() const { return chart_; }
    // The rows' view in use: beside the gauge in the full body, else under the warning.
    RowsView* rows() const { return body_ == HealthBody::Full ? besideRows_ : rows_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void openBaselineSheet();
    void setTrend(const std::optional<HealthTrend>& trend);
    QAbstractButton* adjust_;
    design::StyledLabel* message_;
    QWidget* gaugeRow_;
    QBoxLayout* gaugeBox_;
    design::DialGauge* gauge_;
    RowsView* besideRows_;
    RowsView* rows_;
    QWidget* chartBox_;
    design::charts::ChartView* chart_;
    design::StyledLabel* captions_;
    HealthBody body_ = HealthBody::Waiting;
    std::optional<std::vector<HealthTrendPoint>> shownTrend_;
    int shownAppearance_ = -1;
};

}  // namespace qv::app::pages
