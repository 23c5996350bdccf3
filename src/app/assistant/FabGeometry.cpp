#include "app/assistant/FabGeometry.h"

#include <algorithm>

namespace qv::app::pages::assistant {
namespace {
constexpr double kRestTrailing = 22;
constexpr double kRestBottom = 28;
constexpr double kRestAboveBar = 12;
constexpr double kSideMargin = 6;
constexpr double kTopMargin = 4;
constexpr double kBottomClear = 8;
constexpr double kBarClear = 6;
constexpr double kBarZoneDepth = 170;
}  // namespace

std::optional<QRectF> fabBarZone(QSizeF layer, double sideInset, bool trailing, double layerTop) {
    if (sideInset <= 0) return std::nullopt;
    const double bottom = kBarZoneDepth - layerTop;
    const double left = trailing ? layer.width() - sideInset : 0;
    return QRectF(QPointF(left, 0), QPointF(left + sideInset, bottom));
}

QPointF fabDefaultCentre(const FabLayer& layer) {
    const double bottom = layer.bottomBarInset > 0 ? layer.bottomBarInset + kRestAboveBar : kRestBottom;
    return {layer.size.width() - kRestTrailing - layer.button.width() / 2,
            layer.size.height() - bottom - layer.button.height() / 2};
}

std::optional<QPointF> fabSavedCentre(const FabLayer& layer, const FabFraction& saved) {
    if (!saved.x || !saved.y) return std::nullopt;
    return QPointF(*saved.x * layer.size.width(), *saved.y * layer.size.height());
}

QPointF fabClamp(const FabLayer& layer, QPointF wanted) {
    const double w = layer.size.width();
    const double h = layer.size.height();
    const double rx = layer.button.width() / 2 + kSideMargin;
    const double ry = layer.button.height() / 2 + kSideMargin;
    const double x = std::min(std::max(w - rx, rx), std::max(wanted.x(), rx));
    double top = kTopMargin + ry;
    if (layer.barZone && layer.barZone->left() < x + rx && layer.barZone->right() > x - rx)
        top = std::max(top, layer.barZone->bottom() + ry);
    const double edge = layer.bottomBarInset > 0 ? h - (layer.bottomBarInset + kBarClear) : h - kBottomClear;
    const double bottom = std::max(edge - ry, ry);
    return {x, std::min(bottom, std::max(wanted.y(), top))};
}

std::optional<QPointF> fabFractionOf(const FabLayer& layer, QPointF centre) {
    if (layer.size.width() <= 0 || layer.size.height() <= 0) return std::nullopt;
    return QPointF(centre.x() / layer.size.width(), centre.y() / layer.size.height());
}

QRect panelRect(QSize area, QSizeF offset, QSize wanted, QSize minimum) {
    constexpr int kTrailing = 22;
    constexpr int kBottom = 28;
    constexpr int kEdge = 8;  // the least room kept to the page's edges
    const QSize size(std::max(minimum.width(), std::min(wanted.width(), area.width() - 2 * kEdge)),
                     std::max(minimum.height(), std::min(wanted.height(), area.height() - 2 * kEdge)));
    const int x = area.width() - kTrailing - size.width() + qRound(offset.width());
    const int y = area.height() - kBottom - size.height() + qRound(offset.height());
    // In a page smaller than the panel's least size the top left corner wins.
    const int left = std::max(kEdge, std::min(x, area.width() - kEdge - size.width()));
    const int top = std::max(kEdge, std::min(y, area.height() - kEdge - size.height()));
    return {QPoint(left, top), size};
}

}  // namespace qv::app::pages::assistant
