#pragma once
// Small drawing helpers shared by the chrome: an icon recoloured to one ink,
// and the sparkle of the space eyebrow.

#include <QColor>
#include <QIcon>
#include <QRectF>

class QPainter;

namespace qv::design {

// Draws the icon's shape filled with `ink`, centred in `rect`.
void paintTintedIcon(QPainter& painter, const QIcon& icon, const QRectF& rect, const QColor& ink);

// A four-pointed star filling `rect`.
void paintSparkle(QPainter& painter, const QRectF& rect, const QColor& ink);

}  // namespace qv::design
