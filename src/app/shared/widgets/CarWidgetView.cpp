#include "app/shared/widgets/CarWidgetView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "app/design/SpaceBackdrop.h"
#include "app/shared/widgets/WidgetParts.h"
#include "core/store/Store.h"

namespace qv::app {

namespace {

using design::WidgetSkin;
namespace parts = widgetparts;

constexpr qreal kPlateRadius = 22;
constexpr qreal kBatteryDesignHeight = 138;
constexpr qreal kControlsDesignHeight = 350;
// Past the moment the text turns, so the paint reads the new one.
constexpr double kTickSlackSeconds = 0.05;
constexpr double kLongestTickSeconds = 24 * 3600;

}  // namespace

CarWidgetView::CarWidgetView(WidgetFamily family, QWidget* parent) : QWidget(parent), family_(family) {
    setAttribute(Qt::WA_TranslucentBackground);
    tick_.setSingleShot(true);
    tick_.setTimerType(Qt::PreciseTimer);
    connect(&tick_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

void CarWidgetView::scheduleTick() {
    tick_.stop();
    if (now_ || !entry_.snap) return;
    const double at = now();
    bool seen = false;
    if (family_ == WidgetFamily::large) {
        for (const auto& cell : widgets::metricCells(*entry_.snap, at)) seen = seen || cell.id == "seen";
    }
    const auto in = widgets::relativeTextsChangeIn(*entry_.snap, seen, at);
    if (!in) return;
    // Each paint plans the next: a card that is not shown plans nothing.
    tick_.start(int(std::clamp(*in + kTickSlackSeconds, kTickSlackSeconds, kLongestTickSeconds) * 1000));
}

void CarWidgetView::setEntry(widgets::CarEntry entry) {
    entry_ = std::move(entry);
    update();
}

void CarWidgetView::setQuickTiles(std::string quickTiles) {
    quickTiles_ = std::move(quickTiles);
    update();
}

void CarWidgetView::setSystemScheme(design::Scheme scheme) {
    scheme_ = scheme;
    update();
}

void CarWidgetView::setNow(std::optional<double> now) {
    now_ = now;
    update();
}

double CarWidgetView::now() const { return now_ ? *now_ : nowSince1970(); }

QSize CarWidgetView::designSize(WidgetFamily family) {
    switch (family) {
        case WidgetFamily::small:
            return {170, 170};
        case WidgetFamily::medium:
            return {364, 170};
        case WidgetFamily::large:
            return {364, 382};
    }
    return {170, 170};
}

QSize CarWidgetView::sizeHint() const { return designSize(family_); }

void CarWidgetView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const WidgetSkin skin = WidgetSkin::resolve(entry_.theme, scheme_);
    scheduleTick();
    paintPlate(p, skin);
    tiles_.clear();
    const QRectF box =
        QRectF(rect()).adjusted(parts::kCardInset, parts::kCardInset, -parts::kCardInset, -parts::kCardInset);
    if (!entry_.snap) {
        parts::drawEmptyState(p, box, entry_, skin);
        return;
    }
    switch (family_) {
        case WidgetFamily::small:
            paintSmall(p, box, skin);
            break;
        case WidgetFamily::medium:
            paintMedium(p, box, skin);
            break;
        case WidgetFamily::large:
            paintLarge(p, box, skin);
            break;
    }
}

void CarWidgetView::paintPlate(QPainter& p, const WidgetSkin& skin) {
    const QRectF plate = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath outline;
    outline.addRoundedRect(plate, kPlateRadius, kPlateRadius);
    if (skin.space()) {
        // The night sky's still picture: a widget stays on the desktop for
        // days, and a drifting sky would keep it painting all that time.
        p.save();
        p.setClipPath(outline);
        p.drawPixmap(rect(), design::QVSpaceBackdrop::cached(size(), devicePixelRatioF()));
        p.restore();
    } else {
        p.fillPath(outline, skin.paper);
    }
    p.strokePath(outline, QPen(skin.hairline, 1));
}

void CarWidgetView::paintSmall(QPainter& p, const QRectF& box, const WidgetSkin& skin) {
    const auto& snap = *entry_.snap;
    const qreal s = design::widgetScale(box.height(), kBatteryDesignHeight);
    const qreal nameH = 18 * s * 1.3;
    const qreal photoH = 56 * s;
    const qreal readoutH = 23 * s * 1.25;
    const qreal statusH = 10.5 * s * 1.4;
    const qreal spare = std::max<qreal>(0, box.height() - nameH - photoH - readoutH - statusH);
    const qreal gap = std::max<qreal>(2, spare / 3);
    qreal y = box.top();
    const qreal lockSide = 14 * s;
    parts::drawCarName(p, QRectF(box.left(), y, box.width() - lockSide - 4, nameH), snap, skin, 18 * s, 11, false);
    parts::drawLockGlyph(p, QRectF(box.right() - lockSide, y, lockSide, nameH), snap.locked, skin, 11 * s);
    y += nameH + gap;
    parts::drawCarPhoto(p, QRectF(box.left(), y, box.width(), photoH), entry_.carShot, Qt::AlignCenter, skin);
    y += photoH + gap;
    const qreal used = parts::drawBatteryReadout(p, QRectF(box.left(), y, box.width(), readoutH), snap, skin, 23 * s,
                                                 QSizeF(30 * s, 14 * s));
    if (snap.ratedRange)
        parts::drawCap(p, QRectF(box.left() + used + 6, y, box.width() - used - 6, readoutH), snap.rangeText(), skin,
                       11 * s, skin.ink2, Qt::AlignRight | Qt::AlignVCenter);
    y += readoutH + gap;
    parts::drawStatusLine(p, QRectF(box.left(), y, box.width(), statusH), snap, skin, 10.5 * s, true, true, now());
}

void CarWidgetView::paintMedium(QPainter& p, const QRectF& box, const WidgetSkin& skin) {
    const auto& snap = *entry_.snap;
    const qreal s = design::widgetScale(box.height(), kBatteryDesignHeight);
    const bool showButtons = !entry_.buttons || !entry_.buttons->empty();
    const qreal rowH = showButtons ? 34 * s : 0;
    const qreal top = box.height() - (showButtons ? rowH + 8 * s : 0);
    const qreal photoW = std::min(box.width() * 0.5, (showButtons ? 172 : 180) * s);
    const qreal photoH = std::min(top, (showButtons ? 84 : 120) * s);
    const QRectF left(box.left(), box.top(), box.width() - photoW - 12, top);
    parts::drawCarPhoto(p, QRectF(box.right() - photoW, box.top() + (top - photoH) / 2, photoW, photoH), entry_.carShot,
                        Qt::AlignRight | Qt::AlignVCenter, skin);
    const qreal nameH = 20 * s * 1.3;
    const qreal readoutH = 24 * s * 1.25;
    const qreal capH = 11 * s * 1.4;
    const qreal statusH = 11 * s * 1.4;
    const qreal gap = std::max<qreal>(2, (left.height() - nameH - readoutH - capH - statusH) / 3);
    qreal y = left.top();
    parts::drawCarName(p, QRectF(left.left(), y, left.width(), nameH), snap, skin, 20 * s, 11 * s, true);
    y += nameH + gap;
    parts::drawBatteryReadout(p, QRectF(left.left(), y, left.width(), readoutH), snap, skin, 24 * s,
                              QSizeF(33 * s, 15 * s));
    y += readoutH + 1;
    parts::drawCap(p, QRectF(left.left(), y, left.width(), capH), snap.rangeText() + " rated range", skin, 11 * s,
                   skin.ink2);
    y += capH + gap;
    parts::drawStatusLine(p, QRectF(left.left(), y, left.width(), statusH), snap, skin, 11 * s, true, true, now());
    if (showButtons) paintRow(p, QRectF(box.left(), box.bottom() - rowH, box.width(), rowH), skin, 15 * s);
}

void CarWidgetView::paintLarge(QPainter& p, const QRectF& box, const WidgetSkin& skin) {
    const auto& snap = *entry_.snap;
    const qreal s = design::widgetScale(box.height(), kControlsDesignHeight);
    const bool showTiles = !entry_.buttons || !entry_.buttons->empty();
    const qreal headerH = 25 * s * 1.3;
    const qreal photoH = (showTiles ? 148 : 190) * s;
    const qreal statusH = 12 * s * 1.4;
    const auto cells = widgets::metricCells(snap, now());
    const qreal metricsH = parts::metricRowHeight(cells.size(), 3, 17 * s, 10.5 * s, 9);
    const qreal rowH = showTiles ? 44 * s : 0;
    const bool note = showTiles && entry_.feedback;
    const qreal noteH = note ? 10 * s * 1.5 : 0;
    const qreal fixed = headerH + photoH + statusH + metricsH + (showTiles ? rowH + 1 : 0) + noteH;
    const int gaps = 3 + (showTiles ? 2 : 0) + (note ? 1 : 0);
    const qreal gap = std::max<qreal>(4, (box.height() - fixed) / gaps);
    qreal y = box.top();
    const qreal readoutW = 25 * s * 2.4 + 38 * s + 12;
    parts::drawCarName(p, QRectF(box.left(), y, box.width() - readoutW - 8, headerH), snap, skin, 24 * s, 12 * s, true);
    parts::drawBatteryReadout(p, QRectF(box.right() - readoutW, y, readoutW, headerH), snap, skin, 25 * s,
                              QSizeF(38 * s, 17 * s), true);
    y += headerH + gap;
    parts::drawCarPhoto(p, QRectF(box.left(), y, box.width(), photoH), entry_.carShot, Qt::AlignCenter, skin);
    y += photoH + gap;
    parts::drawStatusLine(p, QRectF(box.left(), y, box.width(), statusH), snap, skin, 12 * s, true, false, now());
    y += statusH + gap;
    parts::drawMetricRow(p, QRectF(box.left(), y, box.width(), metricsH), cells, skin, 3, 17 * s, 10.5 * s, 9);
    y += metricsH;
    if (!showTiles) return;
    y += gap;
    p.fillRect(QRectF(box.left(), y, box.width(), 1), skin.hairline);
    y += 1 + gap;
    paintRow(p, QRectF(box.left(), y, box.width(), rowH), skin, 17 * s);
    y += rowH;
    if (note)
        parts::drawControlNote(p, QRectF(box.left(), y + gap, box.width(), noteH), *entry_.feedback, skin, 10 * s);
}

void CarWidgetView::paintRow(QPainter& p, const QRectF& box, const WidgetSkin& skin, qreal iconSize) {
    const auto& snap = *entry_.snap;
    const auto tiles = widgets::rowTiles(snap, entry_.feedback, entry_.buttons, quickTiles_, now());
    // Following the application, a short row keeps the width of a full one.
    const int slotCount = entry_.buttons ? std::max<int>(1, int(tiles.size())) : widgets::kTileSlots;
    const qreal spacing = 7;
    const qreal width = (box.width() - spacing * (slotCount - 1)) / slotCount;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const QRectF rect(box.left() + i * (width + spacing), box.top(), width, box.height());
        parts::drawTile(p, rect, tiles[i], skin, snap.canControl, iconSize);
        tiles_.push_back({tiles[i], rect});
    }
}

void CarWidgetView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    if (entry_.snap && entry_.snap->canControl) {
        for (const PlacedTile& placed : tiles_) {
            if (!placed.rect.contains(event->position())) continue;
            if (!placed.tile.tile.enabled) break;  // a dimmed tile falls through to the widget's link
            emit tileActivated(QString::fromStdString(entry_.snap->vin), placed.tile.tile);
            return;
        }
    }
    emit cardActivated();
}

}  // namespace qv::app
