#pragma once
// Where the floating button stands over a page. The button layer covers the
// page below the top bar; the button's centre is clamped into it:
//
//   +----------------------------------+--+  <- top of the layer
//   |  10 pt from the top              |  |  bar zone: the vertical status
//   |                                  |  |  bar's strip down to 170 pt
//   |                                  +--+  below the window's top
//   | 6 pt               (pill)  22 pt  |
//   |                       28 pt       |
//   +-----------------------------------+   14 pt clear of the bottom edge,
//                                            12 pt above a bottom bar

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <optional>

namespace qv::app::pages::assistant {

struct FabLayer {
    QSizeF size;                    // the button layer, W × H
    QSizeF button{104, 44};         // the measured button
    double bottomBarInset = 0;      // 0: no bottom bar
    std::optional<QRectF> barZone;  // the vertical bar's strip, in layer coordinates
};

// A saved centre as fractions of the layer (both halves or none).
struct FabFraction {
    std::optional<double> x;
    std::optional<double> y;
};

// The vertical bar's strip when the bar takes `sideInset` points on the
// trailing (or leading) edge: down to 170 pt below the window's top, which
// lies `layerTop` points above the layer.
std::optional<QRectF> fabBarZone(QSizeF layer, double sideInset, bool trailing, double layerTop);

QPointF fabDefaultCentre(const FabLayer& layer);
std::optional<QPointF> fabSavedCentre(const FabLayer& layer, const FabFraction& saved);
// The centre kept inside the layer's margins, clear of the bar zone.
QPointF fabClamp(const FabLayer& layer, QPointF wanted);
// What a drag's end reports: the clamped centre as fractions; none without a layer.
std::optional<QPointF> fabFractionOf(const FabLayer& layer, QPointF centre);

// Where the panel stands in a page of `area`: its resting place 22 pt from
// the trailing edge and 28 pt above the bottom, moved by the member's
// `offset`; no larger than the page allows (down to `minimum`) and kept
// whole inside it, so its header — its handle — can always be reached.
QRect panelRect(QSize area, QSizeF offset, QSize wanted = {420, 560}, QSize minimum = {300, 280});

}  // namespace qv::app::pages::assistant
