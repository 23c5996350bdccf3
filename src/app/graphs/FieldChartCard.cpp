#include "app/graphs/FieldChartCard.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "app/charts/ChartView.h"
#include "app/charts/FieldSeries.h"
#include "app/charts/NumberingChart.h"
#include "app/design/ChartColors.h"
#include "app/design/Palette.h"
#include "app/design/TypeRoles.h"
#include "app/graphs/GraphsLook.h"
#include "app/kit/FailureNote.h"
#include "app/kit/PushButton.h"
#include "app/kit/Tones.h"
#include "core/fields/FieldUnits.h"
#include "core/text/Format.h"

namespace qv::app::pages {
namespace {

constexpr int kFieldChartHeight = 200;
constexpr int kFieldChartCardEmptyPadding = 44;
constexpr int kFieldChartCardDot = 9;
constexpr double kBandOpacity = 0.16;
constexpr double kStripeOpacity = 0.8;
constexpr qreal kStripeHeight = 2;

class SeriesDot : public QWidget {
public:
    SeriesDot(QWidget* parent) : QWidget(parent) { setFixedSize(kFieldChartCardDot, kFieldChartCardDot); }
    QString name;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(design::seriesColor(name).resolved());
        painter.drawEllipse(QRectF(rect()));
    }
};

}  // namespace

FieldChartCard::FieldChartCard(design::charts::ChartCursor& cursor, std::function<void()> showWeek,
                               std::function<void(const std::string& field)> retry, QWidget* parent)
    : design::Card(true, parent) {
    setObjectName(QStringLiteral("qv.graphs.fieldChart"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto* header = new QHBoxLayout;
    header->setSpacing(7);
    dot_ = new SeriesDot(this);
    header->addWidget(dot_, 0, Qt::AlignVCenter);
    title_ = graphLabel(
        QString(), design::type::kSectionLabel, QFont::DemiBold, [] { return design::mutedInk(); }, this);
    header->addWidget(title_);
    unit_ = graphLabel(
        QString(), design::type::kSectionLabel, QFont::DemiBold, [] { return design::idleGrey(); }, this);
    header->addWidget(unit_);
    header->addStretch(1);
    column->addLayout(header);

    failure_ = new design::FailureNote(
        QStringLiteral("Couldn\u2019t load this field\u2019s history"),
        [this, retry = std::move(retry)] {
            if (retry) retry(field_);
        },
        false, this);
    failure_->hide();
    column->addWidget(failure_);

    chart_ = new design::charts::ChartView(this);
    chart_->setFixedHeight(kFieldChartHeight);
    chart_->shareCursor(&cursor);
    column->addWidget(chart_);

    const EmptyHistory empty = emptyHistory(kFieldChartCardEmptyPadding, std::move(showWeek), this);
    empty_ = empty.box;
    week_ = empty.week;
    column->addWidget(empty_);
}

void FieldChartCard::setInput(const FieldChartInput& input) {
    field_ = input.field;
    static_cast<SeriesDot*>(dot_)->name = QString::fromStdString(input.field);
    dot_->update();
    title_->setSourceText(input.title.toUpper());
    unit_->setVisible(!input.unit.empty());
    unit_->setSourceText(QStringLiteral("(") + QString::fromStdString(input.unit).toUpper() + QStringLiteral(")"));
    const bool hasPoints = input.points && !input.points->empty();
    failure_->setVisible(input.failure.has_value());
    failure_->setReason(input.failure.value_or(QString()));
    chart_->setVisible(hasPoints);
    // A failure stands in for the empty state: "no history yet" would not be true.
    empty_->setVisible(!hasPoints && !input.failure);
    week_->setVisible(input.offerWeek);

    const Drawn drawn{input.field, input.revision, input.window, input.linked, input.unit};
    if (drawn_ == drawn) return;
    if (!drawn_ || drawn_->field != drawn.field || drawn_->revision != drawn.revision || !series_)
        series_ =
            design::charts::seriesFromChartPoints(input.points ? *input.points : std::vector<fields::ChartPoint>{});
    drawn_ = drawn;
    const auto color = design::seriesColor(QString::fromStdString(input.field));
    design::charts::ChartSpec spec;
    design::charts::ChartSeries series;
    series.name = QString::fromStdString(input.field);
    series.data = series_;
    series.style.color = color;
    series.style.bandFill = design::chartSeriesFill(color, kBandOpacity);
    spec.series.push_back(std::move(series));
    spec.timeDomain = design::charts::Domain{input.window.from / 1000, input.window.to / 1000};
    spec.timeAxis.shown = true;
    spec.timeAxis.desiredTicks = 6;
    spec.valueAxis.shown = true;
    spec.valueAxis.desiredTicks = 5;
    spec.plotFill = true;
    spec.minimumPoints = 1;
    spec.scrub.linked = input.linked;
    spec.scrub.ruleDashes = {3, 3};
    const std::string unit = input.unit;
    spec.scrub.format = [unit](double value) {
        return QString::fromStdString(formatNumber(value, 1) + (unit.empty() ? "" : " " + unit));
    };
    if (fields::isNumberingField(input.field)) design::charts::showAsNumbers(spec);
    chart_->setSpec(std::move(spec));
    update();
}

bool FieldChartCard::emptyShown() const { return !empty_->isHidden(); }
bool FieldChartCard::weekOffered() const { return !empty_->isHidden() && !week_->isHidden(); }
QString FieldChartCard::failureText() const { return failure_->isHidden() ? QString() : failure_->reason(); }

void FieldChartCard::retry() {
    if (auto* button = failure_->retryButton(); button && !failure_->isHidden()) button->click();
}

void FieldChartCard::paintEvent(QPaintEvent* event) {
    design::Card::paintEvent(event);
    // The field's colour along the card's top edge, inside its rounded corners.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal radius = design::CardStyle::radius(design::currentAppearance());
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), radius, radius);
    painter.setClipPath(clip);
    auto color = design::seriesColor(QString::fromStdString(field_)).resolved();
    color.setAlphaF(float(kStripeOpacity));
    painter.fillRect(QRectF(0, 0, width(), kStripeHeight), color);
}

}  // namespace qv::app::pages
