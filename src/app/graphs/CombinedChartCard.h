#pragma once
// Every charted field in one chart, each scaled to its own range, with a
// dashed rule and a time chip at the shared cursor and a legend that reads
// each field's real value there (its range without a cursor).

#include <functional>
#include <vector>

#include "app/design/CardStyle.h"
#include "core/fields/GraphSeries.h"

class QVBoxLayout;

namespace qv::design {
class FlowLayout;
class QVBtn;
class QVCardTitle;
class StyledLabel;
}  // namespace qv::design
namespace qv::design::charts {
class ChartCursor;
class ChartView;
}  // namespace qv::design::charts

namespace qv::app::pages {

class CombinedChartCard : public design::Card {
    Q_OBJECT
public:
    CombinedChartCard(design::charts::ChartCursor& cursor, std::function<void()> showWeek, QWidget* parent = nullptr);
    void setSeries(std::vector<fields::NormSeries> all, bool offerWeek);
    QString titleText() const;
    QStringList legendTexts() const;
    bool emptyShown() const;
    design::charts::ChartView* chart() const { return chart_; }

private:
    void refreshLegend();

    design::charts::ChartCursor& cursor_;
    std::vector<fields::NormSeries> all_;
    design::QVCardTitle* title_ = nullptr;
    design::charts::ChartView* chart_ = nullptr;
    QWidget* legendBox_ = nullptr;
    design::FlowLayout* legend_ = nullptr;
    std::vector<design::StyledLabel*> values_;
    QWidget* empty_ = nullptr;
    design::QVBtn* week_ = nullptr;
};

}  // namespace qv::app::pages
