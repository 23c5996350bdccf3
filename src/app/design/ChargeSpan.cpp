#include "app/design/ChargeSpan.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>

#include "app/design/ChargeSpanModel.h"
#include "app/design/DetailPage.h"
#include "app/design/Fonts.h"
#include "app/design/Icons.h"
#include "app/design/Palette.h"

namespace qv::design {
namespace {

constexpr double kKeptOpacitySpace = 0.3;
constexpr double kKeptOpacity = 0.2;
constexpr double kFaintEnd = 0.55;
constexpr int kBarToText = 8;
constexpr qreal kTextSize = 13;
constexpr qreal kArrowFont = 10;
constexpr qreal kItemGap = 6;
constexpr qreal kMinimumFlexible = 8;
constexpr qreal kSmallestScale = 0.8;

QColor opacity(QColor color, double alpha) {
    color.setAlphaF(static_cast<float>(color.alphaF() * alpha));
    return color;
}

// The line under the bar, painted so that its runs share one baseline and
// shrink together.
class SocSpanLine : public QWidget {
public:
    SocSpanLine(double from, double to, std::optional<QString> extra)
        : texts_(chargespan::texts(from, to)), extra_(std::move(extra)) {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        relayoutOnAppearanceChange(this);
    }

    QSize sizeHint() const override {
        const QFont font = lineFont(1);
        const QFontMetricsF metrics(font);
        return {static_cast<int>(std::ceil(naturalWidth(1))), static_cast<int>(std::ceil(metrics.height()))};
    }
    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal natural = naturalWidth(1);
        const qreal scale = natural > width() ? std::max(kSmallestScale, width() / natural) : 1.0;
        const QFont font = lineFont(scale);
        const QFontMetricsF metrics(font);
        painter.setFont(font);
        const qreal baseline = (height() + metrics.ascent() - metrics.descent()) / 2;
        const qreal gap = kItemGap * scale;
        qreal x = 0;
        const auto text = [&](const QString& t, const QColor& color) {
            painter.setPen(color);
            painter.drawText(QPointF(x, baseline), t);
            x += metrics.horizontalAdvance(t) + gap;
        };
        text(QString::fromStdString(texts_.from), detailGrey());
        const qreal arrow = Icons::sideForFontSize(kArrowFont) * scale;
        Icons::paint(painter, QRectF(x, baseline - metrics.xHeight() / 2 - arrow / 2, arrow, arrow),
                     QStringLiteral("arrow.right"), detailFaint());
        x += arrow + gap;
        text(QString::fromStdString(texts_.to), detailInk());

        // The change sits at the end; the remark may be truncated.
        const QString change = QString::fromStdString(texts_.change);
        const qreal changeWidth = metrics.horizontalAdvance(change);
        QString remark = extra_ ? QStringLiteral("\u00B7 ") + *extra_ : QString();
        const qreal remarkWidth = remark.isEmpty() ? 0 : metrics.horizontalAdvance(remark) + gap;
        const qreal changeX = std::max(x - gap + kMinimumFlexible * scale, width() - remarkWidth - changeWidth);
        x = changeX;
        text(change, texts_.rise ? socRise() : socFall());
        if (!remark.isEmpty()) {
            remark = metrics.elidedText(remark, Qt::ElideRight, std::max(0.0, width() - x));
            text(remark, detailGrey());
        }
    }

private:
    static QFont lineFont(qreal scale) { return themedFont(FontDesign::Default, kTextSize * scale, QFont::DemiBold); }

    qreal naturalWidth(qreal scale) const {
        const QFontMetricsF metrics(lineFont(scale));
        qreal w = metrics.horizontalAdvance(QString::fromStdString(texts_.from)) + kItemGap;
        w += Icons::sideForFontSize(kArrowFont) + kItemGap;
        w += metrics.horizontalAdvance(QString::fromStdString(texts_.to)) + kMinimumFlexible;
        w += metrics.horizontalAdvance(QString::fromStdString(texts_.change));
        if (extra_) w += kItemGap + metrics.horizontalAdvance(QStringLiteral("\u00B7 ") + *extra_);
        return w * scale;
    }

    chargespan::Texts texts_;
    std::optional<QString> extra_;
};

}  // namespace

Color socTrack() { return themed("#e4e3dd", "#292826", "#e0dac8"); }
Color socKnob() { return themed("#ffffff", "#151514", "#fbf8f0"); }
Color socRise() { return themed("#006300", "#3cc23c", "#006300"); }
Color socFall() { return themed("#9e4123", "#f09468", "#9e4123"); }

QVSocSpanBar::QVSocSpanBar(double from, double to, QWidget* parent) : QWidget(parent), from_(from), to_(to) {
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    relayoutOnAppearanceChange(this);
}

void QVSocSpanBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bar(0, 0, width(), kHeight);
    QPainterPath capsule;
    capsule.addRoundedRect(bar, kHeight / 2.0, kHeight / 2.0);
    painter.setClipPath(capsule);

    const chargespan::Geometry g = chargespan::geometry(from_, to_, width());
    painter.fillRect(bar, QColor(socTrack()));
    const bool space = currentAppearance() == Appearance::Space;
    painter.fillRect(QRectF(0, 0, g.keptWidth, kHeight),
                     opacity(detailInk(), space ? kKeptOpacitySpace : kKeptOpacity));

    const QRectF span(g.spanX, 0, g.spanWidth, kHeight);
    QLinearGradient gradient(span.topLeft(), span.topRight());
    const QColor tone = g.rise ? QColor(detailAccent()) : QColor(paletteOrange());
    gradient.setColorAt(0, g.rise ? opacity(tone, kFaintEnd) : tone);
    gradient.setColorAt(1, g.rise ? tone : opacity(tone, kFaintEnd));
    painter.fillRect(span, gradient);

    if (g.tickVisible) painter.fillRect(QRectF(g.tickX, 0, chargespan::kTickWidth, kHeight), QColor(socKnob()));
}

QVSocSpan::QVSocSpan(double from, double to, std::optional<QString> extra, QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kBarToText);
    column->addWidget(new QVSocSpanBar(from, to));
    column->addWidget(new SocSpanLine(from, to, std::move(extra)));
    setAccessibleName(QString::fromStdString(chargespan::texts(from, to).accessibleLabel));
}

}  // namespace qv::design
