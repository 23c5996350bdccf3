#include "app/graphs/CombinedChartCard.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/charts/ChartCursor.h"
#include "app/charts/ChartView.h"
#include "app/design/Palette.h"
#include "app/design/TypeRoles.h"
#include "app/graphs/GraphsLook.h"
#include "app/kit/CardTitle.h"
#include "app/kit/FlowLayout.h"
#include "app/kit/PushButton.h"
#include "app/kit/Tones.h"
#include "core/text/Format.h"

namespace qv::app::pages {
namespace {

constexpr int kChartHeight = 380;
constexpr int kEmptyPadding = 40;
constexpr int kDot = 9;
// Every series fills the plot with a little room above and below.
constexpr double kFloor = -0.04;
constexpr double kCeiling = 1.04;

class LegendDot : public QWidget {
public:
    LegendDot(QString name, QWidget* parent) : QWidget(parent), name_(std::move(name)) { setFixedSize(kDot, kDot); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(design::seriesColor(name_).resolved());
        painter.drawEllipse(QRectF(rect()));
    }

private:
    QString name_;
};

}  // namespace

CombinedChartCard::CombinedChartCard(design::charts::ChartCursor& cursor, std::function<void()> showWeek,
                                     QWidget* parent)
    : design::Card(true, parent), cursor_(cursor) {
    setObjectName(QStringLiteral("qv.graphs.combined"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    title_ = new design::QVCardTitle(QString(),
                                     QStringLiteral("each scaled to its own range \u2014 hover for real values"), this);
    column->addWidget(title_);
    chart_ = new design::charts::ChartView(this);
    chart_->setFixedHeight(kChartHeight);
    chart_->shareCursor(&cursor);
    column->addWidget(chart_);
    legendBox_ = new QWidget(this);
    legend_ = new design::FlowLayout(legendBox_, {18, 6, design::FlowAlignment::Top});
    legendBox_->setContentsMargins(0, 12, 0, 0);
    column->addWidget(legendBox_);

    const EmptyHistory empty = emptyHistory(kEmptyPadding, std::move(showWeek), this);
    empty_ = empty.box;
    week_ = empty.week;
    column->addWidget(empty_);
    connect(&cursor_, &design::charts::ChartCursor::changed, this, &CombinedChartCard::refreshLegend);
}

void CombinedChartCard::setSeries(std::vector<fields::NormSeries> all, bool offerWeek) {
    all_ = std::move(all);
    title_->setText(QStringLiteral("All ") + QString::number(all_.size()) + QStringLiteral(" signals together"));
    const bool hasSeries = !all_.empty();
    chart_->setVisible(hasSeries);
    legendBox_->setVisible(hasSeries);
    empty_->setVisible(!hasSeries);
    week_->setVisible(offerWeek);

    design::charts::ChartSpec spec;
    for (const auto& series : all_) {
        auto data = std::make_shared<design::charts::SeriesData>();
        for (const auto& point : series.points) {
            data->t.push_back(point.t);
            data->v.push_back(point.y);
        }
        design::charts::ChartSeries line;
        line.name = QString::fromStdString(series.field);
        line.data = std::move(data);
        line.style.color = design::seriesColor(line.name);
        line.style.cap = Qt::FlatCap;
        line.style.join = Qt::MiterJoin;
        spec.series.push_back(std::move(line));
    }
    spec.yScale = design::charts::YScale::Fixed;
    spec.yDomain = design::charts::Domain{kFloor, kCeiling};
    spec.timeAxis.shown = true;
    spec.timeAxis.desiredTicks = 4;
    spec.minimumPoints = 1;
    spec.scrub.snap = false;
    spec.scrub.dots = false;
    spec.scrub.ruleDashes = {3, 3};
    chart_->setSpec(std::move(spec));

    while (auto* item = legend_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    values_.clear();
    for (const auto& series : all_) {
        auto* entry = new QWidget(legendBox_);
        auto* row = new QHBoxLayout(entry);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
        row->addWidget(new LegendDot(QString::fromStdString(series.field), entry));
        row->addWidget(graphLabel(
            QString::fromStdString(series.label), design::type::kFootnote, QFont::DemiBold,
            [] { return design::titleInk(); }, entry));
        auto* value = graphLabel(
            QString(), design::type::kFootnote, QFont::Normal, [] { return design::idleGrey(); }, entry);
        row->addWidget(value);
        values_.push_back(value);
        legend_->addWidget(entry);
    }
    refreshLegend();
}

void CombinedChartCard::refreshLegend() {
    const auto cursor = cursor_.date();
    for (std::size_t i = 0; i < values_.size() && i < all_.size(); ++i) {
        values_[i]->setSourceText(QString::fromStdString(fields::legendValueText(all_[i], cursor)));
        values_[i]->setColorSource(cursor ? std::function<design::Color()>([] { return design::subtitleInk(); })
                                          : std::function<design::Color()>([] { return design::idleGrey(); }));
    }
}

QString CombinedChartCard::titleText() const { return title_->text(); }

QStringList CombinedChartCard::legendTexts() const {
    QStringList texts;
    for (auto* value : values_) texts << value->sourceText();
    return texts;
}

bool CombinedChartCard::emptyShown() const { return !empty_->isHidden(); }

}  // namespace qv::app::pages
