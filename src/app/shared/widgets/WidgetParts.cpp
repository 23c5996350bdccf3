#include "app/shared/widgets/WidgetParts.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

#include "app/design/Icons.h"
#include "core/text/Format.h"

namespace qv::app::widgetparts {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

QFont scaled(QFont font, qreal factor) {
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * factor);
    else if (font.pixelSize() > 0)
        font.setPixelSize(qRound(font.pixelSize() * factor));
    return font;
}

// Tracking shrinks with the letters, or a tracked caption never fits.
QFont scaledLine(const QFont& natural, qreal factor) {
    QFont font = scaled(natural, factor);
    if (natural.letterSpacingType() == QFont::AbsoluteSpacing && natural.letterSpacing() != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, natural.letterSpacing() * factor);
    return font;
}

QColor withAlpha(QColor color, qreal alpha) {
    color.setAlphaF(static_cast<float>(color.alphaF() * alpha));
    return color;
}

void drawSymbol(QPainter& p, const QPointF& centre, const QString& symbol, qreal fontSize, const QColor& tint) {
    const qreal side = design::Icons::sideForFontSize(fontSize);
    design::Icons::paint(p, QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side), symbol, tint);
}

QColor batteryFill(std::optional<double> soc, bool charging, const WidgetSkin& skin) {
    if (!soc) return skin.muted;
    if (charging) return skin.good;
    if (*soc < 10) return skin.critical;
    if (*soc < 20) return skin.warning;
    return skin.good;
}

}  // namespace

FittedLine fitLine(const QString& text, QFont font, qreal width, qreal minScale) {
    const QFont natural = font;
    const qreal naturalWidth = QFontMetricsF(font).horizontalAdvance(text);
    qreal used = naturalWidth;
    // Hinted advances do not shrink exactly in proportion: narrow a little
    // further until the line fits or the smallest size is reached.
    qreal factor = 1;
    for (int step = 0; step < 8 && used > width && naturalWidth > 0 && factor > minScale; ++step) {
        factor = std::max(minScale, factor * std::min(width / used, 0.995));
        font = scaledLine(natural, factor);
        used = QFontMetricsF(font).horizontalAdvance(text);
    }
    const QString shown = used > width ? QFontMetricsF(font).elidedText(text, Qt::ElideRight, width) : text;
    return {font, shown, std::min(used, width)};
}

qreal drawLine(QPainter& p, const QRectF& box, const QString& text, QFont font, const QColor& color,
               Qt::Alignment align, qreal minScale) {
    const FittedLine line = fitLine(text, std::move(font), box.width(), minScale);
    p.setFont(line.font);
    p.setPen(color);
    p.drawText(box, int(align) | Qt::TextSingleLine, line.text);
    return line.width;
}

FittedLine fitCap(const std::string& text, const WidgetSkin& skin, qreal size, qreal width) {
    QFont font = skin.captionFont(size);
    QString shown = qs(text);
    if (skin.art()) {
        shown = shown.toUpper();
        font.setLetterSpacing(QFont::AbsoluteSpacing, std::max(size * 0.09, 0.8));
    } else {
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0.1);
    }
    return fitLine(shown, font, width, 0.7);
}

qreal drawCap(QPainter& p, const QRectF& box, const std::string& text, const WidgetSkin& skin, qreal size,
              std::optional<QColor> tone, Qt::Alignment align) {
    const FittedLine line = fitCap(text, skin, size, box.width());
    p.setFont(line.font);
    p.setPen(tone.value_or(skin.muted));
    p.drawText(box, int(align) | Qt::TextSingleLine, line.text);
    return line.width;
}

void drawCarName(QPainter& p, const QRectF& box, const CarSnapshot& snap, const WidgetSkin& skin, qreal size,
                 qreal captionSize, bool showsModel) {
    QFont font = skin.nameFont(size, QFont::Bold);
    QString name = qs(snap.name);
    if (skin.art()) {
        name = name.toUpper();
        font.setLetterSpacing(QFont::AbsoluteSpacing, size * 0.07);
    }
    const auto caption = showsModel ? snap.modelCaption() : std::nullopt;
    QRectF nameBox = box;
    qreal captionWidth = 0;
    if (caption) {
        captionWidth =
            std::min(box.width() * 0.45,
                     QFontMetricsF(skin.captionFont(captionSize)).horizontalAdvance(qs(*caption).toUpper()) + 4);
        nameBox.setWidth(box.width() - captionWidth - 6);
    }
    const qreal used = drawLine(p, nameBox, name, font, skin.ink, Qt::AlignLeft | Qt::AlignVCenter, 0.6);
    if (caption) {
        const QRectF capBox(box.left() + used + 6, box.top(), captionWidth, box.height());
        drawCap(p, capBox.adjusted(0, size * 0.12, 0, 0), *caption, skin, captionSize);
    }
}

void drawLockGlyph(QPainter& p, const QRectF& box, std::optional<bool> locked, const WidgetSkin& skin, qreal size) {
    if (!locked) return;
    drawSymbol(p, box.center(), *locked ? "lock.fill" : "lock.open.fill", size, *locked ? skin.faint : skin.warning);
}

void drawBatteryPill(QPainter& p, const QRectF& body, std::optional<double> soc, bool charging,
                     const WidgetSkin& skin) {
    const qreal height = body.height();
    double fraction = 0;
    if (soc) {
        fraction = std::min(*soc / 100, 1.0);
        if (!(fraction >= 0)) fraction = 0;
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const qreal shellRadius = 0.28 * height;
    p.setPen(QPen(withAlpha(skin.ink, 0.3), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(body.adjusted(0.5, 0.5, -0.5, -0.5), shellRadius, shellRadius);
    const QRectF inner = body.adjusted(2.5, 2.5, -2.5, -2.5);
    const qreal fillWidth = std::min(inner.width(), std::max((body.width() - 5) * fraction, 0.28 * height));
    p.setPen(Qt::NoPen);
    p.setBrush(batteryFill(soc, charging, skin));
    p.drawRoundedRect(QRectF(inner.left(), inner.top(), fillWidth, inner.height()), 0.16 * height, 0.16 * height);
    if (charging) drawSymbol(p, body.center(), "bolt.fill", 0.62 * height, skin.ink);
    // The nub.
    p.setBrush(withAlpha(skin.ink, 0.3));
    const qreal nubHeight = 0.42 * height;
    p.drawRoundedRect(QRectF(body.right() + 1.5, body.center().y() - nubHeight / 2, 2, nubHeight), 1, 1);
    p.restore();
}

qreal drawBatteryReadout(QPainter& p, const QRectF& box, const CarSnapshot& snap, const WidgetSkin& skin,
                         qreal valueSize, QSizeF pill, bool alignRight) {
    const QString value = snap.soc ? qs(formatNumber(*snap.soc)) : QStringLiteral("—");
    const QFont valueFont = skin.figureFont(valueSize, QFont::Bold);
    const QFont percentFont = skin.figureFont(0.55 * valueSize, QFont::DemiBold);
    const qreal valueWidth = QFontMetricsF(valueFont).horizontalAdvance(value);
    const qreal percentWidth = QFontMetricsF(percentFont).horizontalAdvance("%");
    const qreal total = valueWidth + 1 + percentWidth + 6 + pill.width() + 4;
    qreal x = alignRight ? box.right() - total : box.left();
    const qreal baseline = box.center().y() + QFontMetricsF(valueFont).capHeight() / 2;
    p.setPen(skin.ink);
    p.setFont(valueFont);
    p.drawText(QPointF(x, baseline), value);
    x += valueWidth + 1;
    p.setPen(skin.muted);
    p.setFont(percentFont);
    p.drawText(QPointF(x, baseline), "%");
    x += percentWidth + 6;
    drawBatteryPill(p, QRectF(x, box.center().y() - pill.height() / 2, pill.width(), pill.height()), snap.soc,
                    snap.isChargingNow(), skin);
    return total;
}

void drawStatusLine(QPainter& p, const QRectF& box, const CarSnapshot& snap, const WidgetSkin& skin, qreal size,
                    bool showIcon, bool compact, double now) {
    const auto phase = snap.phase(now);
    qreal x = box.left();
    const std::string symbol = widgets::phaseSymbol(phase);
    if (showIcon && !symbol.empty()) {
        const qreal side = design::Icons::sideForFontSize(0.92 * size);
        drawSymbol(p, QPointF(x + side / 2, box.center().y()), qs(symbol), 0.92 * size, skin.ink2);
        x += side + 3.5;
    }
    const bool marker = snap.stale && phase != widgets::CarPhase::offline;
    const qreal markerSide = marker ? design::Icons::sideForFontSize(0.85 * size) : 0;
    const qreal textSize = skin.art() ? 0.86 * size : size;
    QFont font = skin.captionFont(textSize);
    font.setLetterSpacing(QFont::AbsoluteSpacing, skin.art() ? std::max(textSize * 0.09, 0.8) : 0.1);
    const QString text = qs(widgets::statusText(snap, {.art = skin.art(), .compact = compact}, now));
    const QRectF textBox(x, box.top(), std::max<qreal>(0, box.right() - x - (marker ? markerSide + 3.5 : 0)),
                         box.height());
    const qreal used = drawLine(p, textBox, text, font, skin.ink2, Qt::AlignLeft | Qt::AlignVCenter, 0.72);
    if (marker)
        drawSymbol(p, QPointF(x + used + 3.5 + markerSide / 2, box.center().y()), "wifi.slash", 0.85 * size,
                   skin.faint);
}

qreal metricRowHeight(std::size_t cells, int columns, qreal valueSize, qreal captionSize, qreal rowSpacing) {
    const std::size_t rows = (cells + std::size_t(std::max(columns, 1)) - 1) / std::size_t(std::max(columns, 1));
    const qreal row = valueSize * 1.25 + 2 + captionSize * 1.3;
    return rows == 0 ? 0 : rows * row + (rows - 1) * rowSpacing;
}

void drawMetricRow(QPainter& p, const QRectF& box, const std::vector<widgets::WidgetMetric>& cells,
                   const WidgetSkin& skin, int columns, qreal valueSize, qreal captionSize, qreal rowSpacing) {
    columns = std::max(columns, 1);
    const qreal cellWidth = (box.width() - 8 * (columns - 1)) / columns;
    const qreal rowHeight = valueSize * 1.25 + 2 + captionSize * 1.3;
    QFont valueFont = skin.figureFont(valueSize, QFont::Bold);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int column = int(i % std::size_t(columns));
        const int row = int(i / std::size_t(columns));
        const QRectF cell(box.left() + column * (cellWidth + 8), box.top() + row * (rowHeight + rowSpacing), cellWidth,
                          rowHeight);
        const auto& metric = cells[i];
        drawLine(p, QRectF(cell.left(), cell.top(), cell.width(), valueSize * 1.25), qs(metric.value), valueFont,
                 metric.accent ? skin.accent : skin.ink, Qt::AlignLeft | Qt::AlignVCenter, 0.6);
        drawCap(p, QRectF(cell.left(), cell.top() + valueSize * 1.25 + 2, cell.width(), captionSize * 1.3),
                metric.caption, skin, captionSize);
    }
}

void drawCarPhoto(QPainter& p, const QRectF& box, const QImage& shot, Qt::Alignment align, const WidgetSkin& skin) {
    if (shot.isNull()) {
        const qreal size = std::min(0.58 * box.height(), 40.0);
        const qreal side = design::Icons::sideForFontSize(size);
        QRectF icon(0, 0, side, side);
        icon.moveCenter(box.center());
        if (align & Qt::AlignRight) icon.moveRight(box.right());
        design::Icons::paint(p, icon, "car.side.fill", withAlpha(skin.faint, 0.8));
        return;
    }
    const double aspect = shot.width() > 0 && shot.height() > 0 ? double(shot.width()) / shot.height() : 16.0 / 9.0;
    const qreal h = std::min(box.width() / aspect, box.height());
    const qreal w = aspect * h;
    QRectF target(0, 0, w, h);
    target.moveCenter(box.center());
    if (align & Qt::AlignRight) target.moveRight(box.right());
    if (align & Qt::AlignLeft) target.moveLeft(box.left());
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // A soft shadow of the skin's accent under the car.
    QRadialGradient shadow(target.center() + QPointF(0, h * 0.42), w * 0.5);
    shadow.setColorAt(0, withAlpha(skin.accent, skin.dark ? 0.3 : 0.18));
    shadow.setColorAt(1, withAlpha(skin.accent, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawEllipse(QRectF(target.left(), target.bottom() - h * 0.18, w, h * 0.3));
    p.drawImage(target, shot);
    // The headlight glow near the left edge, only brightening what is under it.
    p.setCompositionMode(QPainter::CompositionMode_Screen);
    struct Glow {
        qreal fw, fh, cx, cy, inner, outer, clearAt;
    };
    const Glow glows[] = {{0.62, 0.34, -0.03, 0.605, 0.45, 0.14, 0.85},
                          {0.27, 0.22, 0.0908, 0.599, 1.0, 0.38, 0.78},
                          {0.23, 0.19, 0.2048, 0.612, 0.92, 0.24, 0.72}};
    for (const Glow& g : glows) {
        const QPointF centre(target.left() + g.cx * w, target.top() + g.cy * h);
        const qreal rx = g.fw * w / 2;
        const qreal ry = g.fh * h / 2;
        QRadialGradient gradient(QPointF(0, 0), 1);
        gradient.setColorAt(0, withAlpha(design::widgetGlowInner(), g.inner));
        gradient.setColorAt(0.5, withAlpha(design::widgetGlowOuter(), g.outer));
        gradient.setColorAt(g.clearAt, withAlpha(design::widgetGlowOuter(), 0));
        gradient.setColorAt(1, withAlpha(design::widgetGlowOuter(), 0));
        p.save();
        p.translate(centre);
        p.scale(rx, ry);
        p.setBrush(gradient);
        p.drawEllipse(QPointF(0, 0), 1, 1);
        p.restore();
    }
    p.restore();
}

void drawTile(QPainter& p, const QRectF& box, const widgets::RowTile& row, const WidgetSkin& skin, bool canControl,
              qreal iconSize) {
    const auto& tile = row.tile;
    const bool sentryOn = tile.on && tile.id == "sentry";
    const bool active = tile.on && !sentryOn;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (!canControl || !tile.enabled) p.setOpacity(0.45);
    const qreal radius = skin.art() ? 7 : 11;
    p.setPen(QPen(active ? skin.ink : skin.hairline, 1));
    p.setBrush(active ? skin.ink : skin.chip);
    p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    const QColor tint = sentryOn ? design::widgetSentryRed() : active ? skin.paper : skin.ink;
    drawSymbol(p, box.center(), qs(tile.icon), iconSize, tint);
    if (row.mark) {
        using Mark = widgets::ControlFeedback::Mark;
        const QColor fill = *row.mark == Mark::pending ? skin.accent
                            : *row.mark == Mark::ok    ? skin.good
                                                       : skin.critical;
        const char* symbol = *row.mark == Mark::pending ? "ellipsis"
                             : *row.mark == Mark::ok    ? "checkmark"
                                                        : "exclamationmark";
        const QRectF badge(box.right() - 10.5 + 3, box.top() - 3, 10.5, 10.5);
        p.setOpacity(1);
        p.setBrush(fill);
        p.setPen(QPen(skin.paper, 1));
        p.drawEllipse(badge.adjusted(0.5, 0.5, -0.5, -0.5));
        design::Icons::paint(p, badge.adjusted(2.5, 2.5, -2.5, -2.5), symbol, skin.paper);
    }
    p.restore();
}

void drawControlNote(QPainter& p, const QRectF& box, const widgets::ControlFeedback& feedback, const WidgetSkin& skin,
                     qreal size) {
    using Mark = widgets::ControlFeedback::Mark;
    const Mark mark = feedback.mark();
    const QColor tone = mark == Mark::pending ? skin.accent : mark == Mark::ok ? skin.good : skin.critical;
    const char* symbol = mark == Mark::pending ? "ellipsis.circle.fill"
                         : mark == Mark::ok    ? "checkmark.circle.fill"
                                               : "exclamationmark.circle.fill";
    const qreal side = design::Icons::sideForFontSize(0.95 * size);
    drawSymbol(p, QPointF(box.left() + side / 2, box.center().y()), symbol, 0.95 * size, tone);
    drawCap(p, QRectF(box.left() + side + 3.5, box.top(), box.width() - side - 3.5, box.height()),
            widgets::feedbackText(feedback), skin, size, tone);
}

std::pair<std::string, std::string> emptyStateContent(bool signedOut, bool noCars) {
    if (noCars) return {"car", "No cars on this account"};
    if (signedOut) return {"person.crop.circle.badge.questionmark", "Open Quorvel to sign in"};
    return {"wifi.slash", "Open the app to refresh"};
}

void drawEmptyState(QPainter& p, const QRectF& box, const widgets::CarEntry& entry, const WidgetSkin& skin) {
    const auto [symbol, text] = emptyStateContent(entry.signedOut, entry.noCars);
    const qreal side = design::Icons::sideForFontSize(19);
    const qreal textHeight = 14;
    const qreal top = box.center().y() - (side + 6 + textHeight) / 2;
    drawSymbol(p, QPointF(box.center().x(), top + side / 2), qs(symbol), 19, skin.faint);
    // The column fills the whole card: the caption may use its full width.
    drawCap(p, QRectF(box.left(), top + side + 6, box.width(), textHeight), text, skin, kEmptyCaptionSize, std::nullopt,
            Qt::AlignCenter);
}

}  // namespace qv::app::widgetparts
