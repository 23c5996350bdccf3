#include "app/shared/AIAnalyzeButton.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "app/design/Icons.h"
#include "app/design/Palette.h"
#include "app/design/TextStyles.h"
#include "app/design/assistant/AssistantType.h"

namespace qv::app {
namespace {
constexpr qreal kAnalyzeGap = 6;
constexpr qreal kAnalyzeEdgeOpacity = 0.4;
const QString kAnalyzeWord = QStringLiteral("Analyze");

struct AnalyzeMargins {
    qreal leading;
    qreal trailing;
    qreal vertical;
};
AnalyzeMargins analyzeMargins(bool compact) { return compact ? AnalyzeMargins{8, 10, 4} : AnalyzeMargins{9, 11, 5}; }
}  // namespace

AIAnalyzeButton::AIAnalyzeButton(bool compact, std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent), compact_(compact) {
    setToolTip(QStringLiteral("Ask the AI analyst about this alert"));
    setAccessibleName(kAnalyzeWord);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (action) connect(this, &QAbstractButton::clicked, this, [action] { action(); });
    design::restyleOnAppearanceChange(this, [this] {
        updateGeometry();
        update();
    });
}

QSize AIAnalyzeButton::sizeHint() const {
    const design::TextStyle style = design::assistant::analyzeLabel(compact_);
    const QFontMetricsF metrics(style.spacedFont());
    const qreal glyph = design::Icons::sideForFontSize(design::assistant::analyzeGlyphSize(compact_));
    const AnalyzeMargins m = analyzeMargins(compact_);
    const qreal w = m.leading + glyph + kAnalyzeGap + metrics.horizontalAdvance(style.apply(kAnalyzeWord)) + m.trailing;
    const qreal h = m.vertical * 2 + std::max(glyph, metrics.height());
    return {static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(h))};
}

void AIAnalyzeButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath capsule;
    capsule.addRoundedRect(shape, shape.height() / 2, shape.height() / 2);
    painter.fillPath(capsule, QColor(design::accentTile()));
    painter.strokePath(capsule, QPen(QColor(design::accent(kAnalyzeEdgeOpacity)), 1));
    if (hasFocus()) painter.strokePath(capsule, QPen(QColor(design::accent()), 2));

    const AnalyzeMargins m = analyzeMargins(compact_);
    const qreal glyph = design::Icons::sideForFontSize(design::assistant::analyzeGlyphSize(compact_));
    const QRectF mark(m.leading, (height() - glyph) / 2, glyph, glyph);
    design::Icons::paint(painter, mark, QStringLiteral("sparkles"), design::accent());
    const design::TextStyle style = design::assistant::analyzeLabel(compact_);
    painter.setFont(style.spacedFont());
    painter.setPen(QColor(design::accent()));
    painter.drawText(QRectF(mark.right() + kAnalyzeGap, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter,
                     style.apply(kAnalyzeWord));
}

}  // namespace qv::app
