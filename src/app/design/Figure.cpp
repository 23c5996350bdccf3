#include "app/design/Figure.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/design/DetailPage.h"
#include "app/design/Fonts.h"
#include "core/text/DetailFormat.h"

namespace qv::design {
namespace {

constexpr qreal kUnitShare = 0.5;
constexpr qreal kUnitMinimum = 12;
constexpr qreal kSmallestScale = 0.6;
constexpr qreal kArtSpacing = 0.2;
constexpr qreal kStandardSpacingShare = -0.03;
constexpr int kStripGap = 12;
constexpr int kStripLineGap = 5;
constexpr qreal kStripCaptionSize = 10;

}  // namespace

struct QVFigure::Runs {
    QFont valueFont;
    QFont unitFont;
    QString unitText;  // with its leading space
    qreal valueWidth = 0;
    qreal unitWidth = 0;
    qreal ascent = 0;
    qreal descent = 0;
    qreal width() const { return valueWidth + unitWidth; }
};

QVFigure::QVFigure(const QString& value, std::optional<QString> unit, qreal size, Tint tint, QWidget* parent)
    : QWidget(parent), value_(value), unit_(std::move(unit)), size_(size), tint_(std::move(tint)) {
    if (!tint_) tint_ = [] { return detailInk(); };
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    refreshAccessibleName();
    relayoutOnAppearanceChange(this);
}

void QVFigure::setValue(const QString& value, std::optional<QString> unit) {
    value_ = value;
    unit_ = std::move(unit);
    refreshAccessibleName();
    updateGeometry();
    update();
}

void QVFigure::refreshAccessibleName() { setAccessibleName(unit_ ? value_ + QLatin1Char(' ') + *unit_ : value_); }

qreal QVFigure::unitSize(qreal size) { return std::max(size * kUnitShare, kUnitMinimum); }

qreal QVFigure::letterSpacing(Appearance appearance, qreal size) {
    switch (appearance) {
        case Appearance::Space:
            return 0;
        case Appearance::Art:
            return kArtSpacing;
        default:
            return kStandardSpacingShare * size;
    }
}

qreal QVFigure::fitScale(qreal naturalWidth, qreal width) {
    if (naturalWidth <= width || naturalWidth <= 0) return 1;
    return std::max(kSmallestScale, width / naturalWidth);
}

QVFigure::Runs QVFigure::runs(qreal scale) const {
    const Appearance appearance = currentAppearance();
    Runs r;
    r.valueFont = displayFont(appearance, size_ * scale, QFont::DemiBold);
    r.unitFont = displayFont(appearance, unitSize(size_) * scale, QFont::DemiBold);
    const qreal spacing = letterSpacing(appearance, size_) * scale;
    r.valueFont.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    r.unitFont.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    const QFontMetricsF valueMetrics(r.valueFont);
    const QFontMetricsF unitMetrics(r.unitFont);
    r.valueWidth = valueMetrics.horizontalAdvance(value_);
    if (unit_) {
        r.unitText = QLatin1Char(' ') + *unit_;
        r.unitWidth = unitMetrics.horizontalAdvance(r.unitText);
    }
    r.ascent = std::max(valueMetrics.ascent(), unitMetrics.ascent());
    r.descent = std::max(valueMetrics.descent(), unitMetrics.descent());
    return r;
}

QSize QVFigure::sizeHint() const {
    const Runs r = runs(1);
    return {static_cast<int>(std::ceil(r.width())), static_cast<int>(std::ceil(r.ascent + r.descent))};
}

QSize QVFigure::minimumSizeHint() const { return {0, sizeHint().height()}; }

void QVFigure::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const qreal scale = fitScale(runs(1).width(), width());
    const Runs r = runs(scale);
    const qreal baseline = (height() + r.ascent - r.descent) / 2;
    QString value = value_;
    QString unitText = r.unitText;
    qreal valueWidth = r.valueWidth;
    if (r.width() > width()) {
        // Still too wide at the smallest scale: the figure is truncated.
        const QFontMetricsF metrics(r.valueFont);
        value = metrics.elidedText(value_ + unitText, Qt::ElideRight, width());
        unitText.clear();
        valueWidth = metrics.horizontalAdvance(value);
    }
    painter.setFont(r.valueFont);
    painter.setPen(QColor(tint_()));
    painter.drawText(QPointF(0, baseline), value);
    if (!unitText.isEmpty()) {
        painter.setFont(r.unitFont);
        painter.setPen(QColor(detailGrey()));
        painter.drawText(QPointF(valueWidth, baseline), unitText);
    }
}

QVFigureStrip::QVFigureStrip(const std::vector<Item>& items, qreal size, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    bool first = true;
    for (const Item& item : items) {
        if (!first) {
            row->addSpacing(kStripGap);
            row->addWidget(new QVHairline);
            row->addSpacing(kStripGap);
        }
        first = false;
        const ValueAndUnit split = splitValueAndUnit(item.value.toStdString());
        auto* column = new QWidget;
        auto* lines = new QVBoxLayout(column);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(kStripLineGap);
        const std::optional<QString> unit =
            split.unit ? std::optional(QString::fromStdString(*split.unit)) : std::nullopt;
        lines->addWidget(new QVFigure(QString::fromStdString(split.value), unit, size));
        lines->addWidget(new QVCaps(item.label, kStripCaptionSize));
        lines->addStretch(1);
        column->setAccessibleName(item.value + QStringLiteral(", ") + item.label);
        row->addWidget(column, 1);
    }
}

}  // namespace qv::design
