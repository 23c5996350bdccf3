#include "app/diagnosis/ThermalLegend.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "app/design/Appearance.h"
#include "app/design/CarShellColors.h"
#include "app/design/DiagnosisTypeRoles.h"
#include "app/design/Palette.h"
#include "app/design/TypeRoles.h"
#include "app/diagnosis/DiagText.h"

namespace qv::app::pages {

QColor thermalToneColor(TempTone tone) {
    switch (tone) {
        case TempTone::Cold:
            return design::carshell::coldBlue();
        case TempTone::Ok:
            return design::paletteGreen();
        case TempTone::Warm:
            return design::paletteAmber();
        case TempTone::Hot:
            return design::paletteRed();
        case TempTone::None:
            break;
    }
    return design::mutedInk();
}

// ---- thermal legend -------------------------------------------------------------
//
//   ▢ cold  ▢ normal  ▢ warm  ▢ hot   pack ok under 35°, motors under 70°

namespace {

constexpr qreal kSwatch = 10;
constexpr qreal kSwatchGap = 5;
constexpr qreal kLegendSpacing = 12;
constexpr qreal kLegendLineGap = 5;

struct LegendTone {
    TempTone tone;
    double opacity;
};
constexpr LegendTone kLegendTones[] = {
    {TempTone::Cold, 0.55}, {TempTone::Ok, 0.38}, {TempTone::Warm, 0.55}, {TempTone::Hot, 0.62}};

design::TextStyle legendStyle() { return diagCaps(design::type::kFootnote, QFont::Normal); }
qreal legendLine() { return std::max(kSwatch, QFontMetricsF(legendStyle().spacedFont()).height()); }

}  // namespace

ThermalLegend::ThermalLegend(QString limits, QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(int(std::ceil(legendLine())));
    setLimits(std::move(limits));
    design::repaintOnAppearanceChange(this);
}

void ThermalLegend::setLimits(QString limits) {
    if (limits == limits_ && !accessibleName().isEmpty()) return;
    limits_ = std::move(limits);
    setAccessibleName(QStringLiteral("cold, normal, warm, hot; ") + limits_);
    if (width() > 0)
        if (const int wanted = heightForWidth(width()); height() != wanted) setFixedHeight(wanted);
    update();
}

qreal ThermalLegend::swatchesWidth() const {
    const auto style = legendStyle();
    const QFontMetricsF metrics(style.spacedFont());
    qreal width = 0;
    for (const auto& tone : kLegendTones)
        width += kSwatch + kSwatchGap +
                 metrics.horizontalAdvance(style.apply(QString::fromStdString(tempToneName(tone.tone))));
    return width + kLegendSpacing * (std::size(kLegendTones) - 1);
}

int ThermalLegend::heightForWidth(int width) const {
    const auto style = legendStyle();
    const qreal one = swatchesWidth() + kLegendSpacing + style.advance(limits_);
    return int(std::ceil(one <= width ? legendLine() : 2 * legendLine() + kLegendLineGap));
}

QSize ThermalLegend::sizeHint() const {
    return {int(swatchesWidth()) + 240, heightForWidth(int(swatchesWidth()) + 240)};
}
QSize ThermalLegend::minimumSizeHint() const { return {int(std::ceil(swatchesWidth())), int(legendLine())}; }

void ThermalLegend::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (const int wanted = heightForWidth(width()); height() != wanted) setFixedHeight(wanted);
}

void ThermalLegend::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto style = legendStyle();
    const QFont font = style.spacedFont();
    const QFontMetricsF metrics(font);
    const QString limits = style.apply(limits_);
    const qreal swatches = swatchesWidth();
    const qreal line = legendLine();
    const bool oneLine = swatches + kLegendSpacing + metrics.horizontalAdvance(limits) <= width();
    const qreal total = oneLine ? swatches + kLegendSpacing + metrics.horizontalAdvance(limits) : swatches;
    qreal x = (width() - total) / 2;
    const QColor ink = design::idleGrey();
    QColor border = design::titleInk();
    border.setAlphaF(design::currentAppearance() == design::Appearance::Space ? 0.09f : 0.06f);
    for (const auto& tone : kLegendTones) {
        QColor fill = thermalToneColor(tone.tone);
        fill.setAlphaF(float(tone.opacity));
        const QRectF swatch(x + 0.5, (line - kSwatch) / 2 + 0.5, kSwatch - 1, kSwatch - 1);
        painter.setPen(QPen(border, 1));
        painter.setBrush(fill);
        painter.drawRoundedRect(swatch, 3, 3);
        x += kSwatch + kSwatchGap;
        const QString name = style.apply(QString::fromStdString(tempToneName(tone.tone)));
        diagDrawText(painter, QRectF(x, 0, metrics.horizontalAdvance(name) + 1, line), name, font, ink);
        x += metrics.horizontalAdvance(name) + kLegendSpacing;
    }
    const QRectF limitsBox =
        oneLine ? QRectF(x, 0, width() - x, line) : QRectF(0, line + kLegendLineGap, width(), line);
    diagDrawText(painter, limitsBox, limits, font, ink,
                 oneLine ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignHCenter | Qt::AlignVCenter);
}

}  // namespace qv::app::pages
