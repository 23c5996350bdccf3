#include "app/assistant/AICardFigure.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace qv::app::pages::assistant {
namespace {
constexpr qreal kScaleStep = 0.02;

QFont scaled(const QFont& font, qreal scale) {
    QFont out = font;
    const int pixels = qRound(font.pixelSize() * scale);
    if (font.pixelSize() > 0 && pixels > 0)
        out.setPixelSize(pixels);
    else if (font.pointSizeF() > 0)
        out.setPointSizeF(font.pointSizeF() * scale);
    return out;
}

qreal advance(const QFont& font, const QString& text) { return QFontMetricsF(font).horizontalAdvance(text); }
}  // namespace

QFont fitFigureFont(const QFont& font, const QString& text, qreal width, qreal minimumScale) {
    const qreal natural = advance(font, text);
    if (natural <= width || natural <= 0) return font;
    // Start at the proportional guess and step down while the hinted width
    // still overflows.
    for (qreal scale = std::min<qreal>(1, width / natural); scale > minimumScale; scale -= kScaleStep) {
        const QFont candidate = scaled(font, scale);
        if (advance(candidate, text) <= width) return candidate;
    }
    return scaled(font, minimumScale);
}

AICardFigure::AICardFigure(const QString& text, std::function<design::TextStyle()> style,
                           std::function<design::Color()> ink, qreal minimumScale, QWidget* parent)
    : QWidget(parent), text_(text), style_(std::move(style)), ink_(std::move(ink)), minimumScale_(minimumScale) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    design::restyleOnAppearanceChange(this, [this] {
        setFixedHeight(static_cast<int>(std::ceil(QFontMetricsF(style_().spacedFont()).height())));
        update();
    });
}

QFont AICardFigure::shownFont() const {
    const design::TextStyle style = style_();
    return fitFigureFont(style.spacedFont(), style.apply(text_), width(), minimumScale_);
}

QString AICardFigure::shownText() const {
    return QFontMetricsF(shownFont()).elidedText(style_().apply(text_), Qt::ElideRight, width());
}

void AICardFigure::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(shownFont());
    painter.setPen(QColor(ink_()));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, shownText());
}

}  // namespace qv::app::pages::assistant
