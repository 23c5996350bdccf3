#include "app/charging/DrainCard.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QPainter>
#include <QResizeEvent>
#include <cmath>

#include "app/charging/ChargingLook.h"
#include "app/design/Appearance.h"
#include "app/design/DrainColors.h"
#include "app/design/Fonts.h"
#include "app/design/Palette.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/CardTitle.h"
#include "app/kit/StatRows.h"
#include "app/kit/SummaryRows.h"
#include "core/text/Format.h"

namespace qv::app::pages {
namespace {

constexpr int kRowGap = 22;
constexpr int kLegendGapX = 10;
constexpr int kLegendGapY = 7;
constexpr int kPercentCell = 44;
constexpr int kColumnGap = 18;
constexpr int kSwatch = 10;
constexpr qreal kSwatchRadius = 3;
constexpr qreal kUnitGap = 5;
const QString kUnit = QStringLiteral("kWh");
// Below this width the figures go under the ring.
constexpr int kSideBySideWidth = 140 + kRowGap + 240;

QFont headlineFigureFont() { return design::displayFont(design::type::kHeroTitle, QFont::Bold); }
QFont headlineUnitFont() {
    return design::themedFont(design::FontDesign::Default, design::type::kLargeTitle, QFont::DemiBold);
}

}  // namespace

DrainRing::DrainRing(QWidget* parent) : QWidget(parent) {
    setFixedSize(kSide, kSide);
    setAccessibleName(QStringLiteral("0 percent of the standing-still loss while asleep"));
}

void DrainRing::setParts(std::vector<DrainPart> parts, double total, int asleepPct) {
    parts_ = std::move(parts);
    total_ = total;
    asleepPct_ = asleepPct;
    setAccessibleName(QStringLiteral("%1 percent of the standing-still loss while asleep").arg(asleepPct));
    update();
}

void DrainRing::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(width() / 2.0, height() / 2.0);
    const QRectF circle(centre.x() - kRadius, centre.y() - kRadius, 2 * kRadius, 2 * kRadius);

    // The track.
    painter.setPen(QPen(QColor(design::trackFill()), kStroke));
    painter.drawEllipse(circle);

    // The shares, clockwise from the top. Qt's angles run counter-clockwise
    // from three o'clock in sixteenths of a degree.
    std::vector<double> kwh;
    for (const auto& part : parts_) kwh.push_back(part.kwh);
    const auto arcs = drainArcs(kwh, total_);
    std::size_t drawn = 0;
    for (const auto& part : parts_) {
        if (!(part.kwh > 0) || drawn >= arcs.size()) continue;
        const auto& arc = arcs[drawn++];
        QPen pen(QColor(design::drainShareColor(part.id)), kStroke);
        pen.setCapStyle(arc.roundCaps ? Qt::RoundCap : Qt::FlatCap);
        painter.setPen(pen);
        const int start = int(std::lround((90 - arc.start) * 16));
        const int span = int(std::lround(-(arc.end - arc.start) * 16));
        painter.drawArc(circle, start, span);
    }

    // The asleep share in the centre.
    painter.setPen(QColor(design::titleInk()));
    painter.setFont(design::displayFont(design::type::kFigureLarge, QFont::Bold));
    const QRectF figure(0, centre.y() - 22, width(), 30);
    painter.drawText(figure, Qt::AlignCenter, QStringLiteral("%1%").arg(asleepPct_));
    auto caption = design::themedFont(design::FontDesign::Default, design::type::kEyebrow, QFont::DemiBold);
    caption.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    painter.setFont(caption);
    painter.setPen(QColor(design::mutedInk()));
    painter.drawText(QRectF(0, centre.y() + 8, width(), 16), Qt::AlignCenter, QStringLiteral("ASLEEP"));
}

DrainCard::DrainCard(QWidget* parent) : Card(true, parent) {
    setObjectName(QStringLiteral("qv.charges.drain"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* title = new design::QVCardTitle(QStringLiteral("Stationary drain"), QStringLiteral("while awake only"), this);
    column->addWidget(title);
    column->addSpacing(14);

    auto* chartHost = new QWidget(this);
    chart_ = new QBoxLayout(QBoxLayout::LeftToRight, chartHost);
    chart_->setContentsMargins(0, 0, 0, 0);
    chart_->setSpacing(kRowGap);
    ring_ = new DrainRing(chartHost);
    chart_->addWidget(ring_, 0, Qt::AlignCenter);
    summaryHost_ = new QWidget(chartHost);
    auto* summary = new QVBoxLayout(summaryHost_);
    summary->setContentsMargins(0, 0, 0, 0);
    summary->setSpacing(4);
    headline_ = new DrainHeadline(summaryHost_);
    summary->addWidget(headline_);
    period_ = chargeLabel(
        {}, design::type::kCaption, QFont::Normal, [] { return design::idleGrey(); }, summaryHost_);
    summary->addWidget(period_);
    summary->addSpacing(6);
    figures_ = new design::SummaryRow({}, summaryHost_);
    figures_->setBalanced(true);
    summary->addWidget(figures_);
    chart_->addWidget(summaryHost_, 1);
    column->addWidget(chartHost);

    legendHost_ = new QWidget(this);
    legend_ = new QGridLayout(legendHost_);
    legend_->setContentsMargins(0, 16, 0, 0);
    legend_->setHorizontalSpacing(kLegendGapX);
    legend_->setVerticalSpacing(kLegendGapY);
    legend_->setColumnStretch(2, 1);
    column->addWidget(legendHost_);
    column->addSpacing(10);
    column->addWidget(new design::Note(
        QStringLiteral("Asleep loss is the BMS gauge before and after each sleep; awake loss is the live pack draw "
                       "while parked, split by what was running. Drives and charges are left out."),
        this));
    titleWidget_ = title;
    hide();
}

void DrainCard::setReport(const std::optional<DrainReport>& report, std::optional<double> packKwh, double windowFrom,
                          double windowTo) {
    if (!drainCardShows(report)) {
        summary_ = {};
        hide();
        return;
    }
    // The page renders again for every reading; the report it shows seldom changes.
    auto summary = drainSummary(*report, packKwh, windowFrom, windowTo);
    if (summary == summary_ && !isHidden()) return;
    summary_ = std::move(summary);
    titleWidget_->setNote(QString::fromStdString(summary_.methodCaption));
    ring_->setParts(summary_.parts, summary_.ringTotal, summary_.asleepPct);
    headline_->setFigure(QString::fromStdString(formatNumber(summary_.ringTotal, 2)));
    period_->setSourceText(QStringLiteral("lost standing still \u00b7 over ") +
                           QString::fromStdString(summary_.periodText));

    std::vector<design::SummaryCell> cells;
    for (const auto& figure : summary_.figures)
        cells.push_back({QString::fromStdString(figure.value), QString::fromStdString(figure.unit),
                         QString::fromStdString(figure.label)});
    figures_->setCells(std::move(cells));
    figures_->setVisible(!summary_.figures.empty());

    while (auto* item = legend_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const bool legend = !summary_.parts.empty() && summary_.ringTotal > 0;
    int row = 0;
    for (const auto& part : summary_.parts) {
        if (!legend) break;
        const auto colour = design::drainShareColor(part.id);
        legend_->addWidget(new DrainSwatch(colour, legendHost_), row, 0, Qt::AlignVCenter);
        auto* label = new design::StyledLabel(
            QString::fromStdString(part.label),
            [] {
                const bool art = design::currentAppearance() == design::Appearance::Art;
                return design::TextStyle{
                    design::themedFont(design::FontDesign::Default, design::type::kCallout, QFont::DemiBold),
                    art ? 0.8 : 0.0, art};
            },
            [] { return design::titleInk(); }, legendHost_);
        label->setTextFormat(Qt::PlainText);
        legend_->addWidget(label, row, 1);
        legend_->addWidget(new design::Bar(part.kwh / summary_.ringTotal, colour, 8, legendHost_), row, 2,
                           Qt::AlignVCenter);
        legend_->addWidget(chargeLabel(
                               QString::fromStdString(formatNumber(part.kwh, 2) + " kWh"), design::type::kCallout,
                               QFont::Normal, [] { return design::subtitleInk(); }, legendHost_),
                           row, 3);
        auto* percent = chargeLabel(
            QString::fromStdString(formatNumber(100 * part.kwh / summary_.ringTotal) + "%"), design::type::kCallout,
            QFont::Normal, [] { return design::idleGrey(); }, legendHost_);
        percent->setMinimumWidth(kPercentCell);
        percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        legend_->addWidget(percent, row, 4);
        ++row;
    }
    legendHost_->setVisible(legend);
    show();
    arrange();
}

void DrainCard::resizeEvent(QResizeEvent* event) {
    Card::resizeEvent(event);
    arrange();
}

void DrainCard::arrange() {
    const bool row = width() >= kSideBySideWidth;
    const auto direction = row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (chart_->direction() == direction) return;
    chart_->setDirection(direction);
    chart_->setSpacing(row ? kRowGap : kColumnGap);
    // Leading beside the ring, centred under it.
    const Qt::Alignment text = row ? Qt::AlignLeft : Qt::AlignHCenter;
    for (auto* line : {static_cast<QWidget*>(headline_), static_cast<QWidget*>(period_)})
        summaryHost_->layout()->setAlignment(line, text);
    period_->setAlignment(text);
}

DrainHeadline::DrainHeadline(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    design::repaintOnAppearanceChange(this);
}

void DrainHeadline::setFigure(const QString& figure) {
    figure_ = figure;
    setAccessibleName(figure + QStringLiteral(" kWh"));
    updateGeometry();
    update();
}

QSize DrainHeadline::sizeHint() const {
    const QFontMetricsF figure(headlineFigureFont());
    const QFontMetricsF unit(headlineUnitFont());
    return {int(std::ceil(figure.horizontalAdvance(figure_) + kUnitGap + unit.horizontalAdvance(kUnit))),
            int(std::ceil(figure.height()))};
}

void DrainHeadline::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont figureFont = headlineFigureFont();
    const QFontMetricsF figure(figureFont);
    const qreal baseline = figure.ascent();
    painter.setFont(figureFont);
    painter.setPen(QColor(design::titleInk()));
    painter.drawText(QPointF(0, baseline), figure_);
    painter.setFont(headlineUnitFont());
    painter.setPen(QColor(design::idleGrey()));
    painter.drawText(QPointF(figure.horizontalAdvance(figure_) + kUnitGap, baseline), kUnit);
}

DrainSwatch::DrainSwatch(design::Color colour, QWidget* parent) : QWidget(parent), colour_(std::move(colour)) {
    setFixedSize(kSwatch, kSwatch);
}

void DrainSwatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(colour_));
    painter.drawRoundedRect(QRectF(rect()), kSwatchRadius, kSwatchRadius);
}

}  // namespace qv::app::pages
