#pragma once
// The car seen from above, drawn in a fixed 220 × 440 design space (front at
// the top) and fitted into any rectangle without stretching: optional colour
// marks beside the tyres and, in thermal mode, the pack and the drive motors
// as glowing blocks in the colour of their temperature. The tyre map and the
// Diagnosis page's thermal map both draw it.

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <array>
#include <optional>
#include <vector>

namespace qv::design {

struct CarShellLook {
    std::vector<QColor> tyreMarks;  // front left, front right, rear left, rear right; fewer marks fewer tyres
    bool thermal = false;
    QColor pack;
    std::array<std::optional<QColor>, 4> motors;  // front, rear, rear left, rear right
};

// The design-space rectangles of the parts the thermal map labels.
inline constexpr QRectF kCarShellPack{60, 176, 100, 137};
inline constexpr std::array<QRectF, 4> kCarShellMotors{QRectF{66, 87, 88, 68}, QRectF{66, 323, 88, 68},
                                                       QRectF{51, 323, 56, 68}, QRectF{113, 323, 56, 68}};
inline constexpr qreal kCarShellWidth = 220;
inline constexpr qreal kCarShellHeight = 440;

// The scale and offset that fit the design space into `target`, centred.
QTransform carShellTransform(const QRectF& target);
void paintCarShell(QPainter& painter, const QRectF& target, const CarShellLook& look);

}  // namespace qv::design
