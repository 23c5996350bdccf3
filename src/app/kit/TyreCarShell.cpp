#include "app/kit/TyreCarShell.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <algorithm>

#include "app/design/CarShellColors.h"
#include "app/design/Palette.h"

namespace qv::design {
namespace {

//            ___
//          /     \        front (y = 18)
//    [FL] |  ###  | [FR]  tyres at y 91 and 322, outside the body
//         | [   ] |       pack block 60,176 … 160,313
//    [RL] |  ###  | [RR]
//          \_____/        rear (y = 432)

constexpr std::array<QRectF, 4> kTyres{QRectF{25, 91, 21, 59}, QRectF{174, 91, 21, 59}, QRectF{25, 322, 21, 59},
                                       QRectF{174, 322, 21, 59}};
constexpr qreal kTyreRadius = 6;
constexpr qreal kPackRadius = 7;
constexpr qreal kMotorRadius = 10;

QPainterPath bodyPath() {
    QPainterPath p(QPointF(110, 18));
    p.cubicTo(66, 18, 44, 32, 39, 66);
    p.lineTo(34, 104);
    p.cubicTo(32, 132, 39, 146, 39, 166);
    p.lineTo(35, 335);
    p.cubicTo(32, 373, 40, 406, 60, 416);
    p.quadTo(110, 432, 160, 416);
    p.cubicTo(180, 406, 188, 373, 185, 335);
    p.lineTo(181, 166);
    p.cubicTo(181, 146, 188, 132, 186, 104);
    p.lineTo(181, 66);
    p.cubicTo(176, 32, 154, 18, 110, 18);
    p.closeSubpath();
    return p;
}

QPainterPath glassPath() {
    QPainterPath p;
    p.moveTo(54, 131);
    p.quadTo(110, 109, 166, 131);
    p.lineTo(156, 177);
    p.quadTo(110, 163, 64, 177);
    p.closeSubpath();
    p.moveTo(65, 183);
    p.quadTo(110, 171, 155, 183);
    p.lineTo(161, 283);
    p.quadTo(110, 300, 59, 283);
    p.closeSubpath();
    p.moveTo(59, 291);
    p.quadTo(110, 308, 161, 291);
    p.lineTo(164, 345);
    p.quadTo(110, 364, 56, 345);
    p.closeSubpath();
    p.moveTo(46, 152);
    p.lineTo(58, 181);
    p.lineTo(53, 285);
    p.lineTo(44, 325);
    p.closeSubpath();
    p.moveTo(174, 152);
    p.lineTo(162, 181);
    p.lineTo(167, 285);
    p.lineTo(176, 325);
    p.closeSubpath();
    return p;
}

void paintTyres(QPainter& painter, const CarShellLook& look) {
    for (std::size_t i = 0; i < kTyres.size(); ++i) {
        const QRectF& tyre = kTyres[i];
        painter.setPen(QPen(carshell::tyreStroke(), 1));
        painter.setBrush(carshell::tyreFill());
        painter.drawRoundedRect(tyre, kTyreRadius, kTyreRadius);
        painter.setPen(QPen(pureWhite(41), 1));
        for (int k = 1; k <= 8; ++k)
            painter.drawLine(QPointF(tyre.x() + 3, tyre.y() + 6 * k), QPointF(tyre.x() + 18, tyre.y() + 6 * k + 2));
        if (i < look.tyreMarks.size()) {
            const bool left = i % 2 == 0;
            painter.setPen(Qt::NoPen);
            painter.setBrush(look.tyreMarks[i]);
            painter.drawRoundedRect(QRectF(tyre.x() + (left ? -3 : 21), tyre.y() + 13, 3, 33), 1.5, 1.5);
        }
    }
}

void paintBlock(QPainter& painter, const QRectF& rect, const QColor& color, bool pack) {
    const qreal radius = pack ? kPackRadius : kMotorRadius;
    QColor glow = color;
    glow.setAlphaF(0.4f);
    painter.setPen(QPen(glow, 6));
    painter.setBrush(carshell::tyreFill());
    painter.drawRoundedRect(rect, radius, radius);
    QLinearGradient fill(rect.topLeft(), rect.bottomRight());
    QColor strong = color, weak = color;
    strong.setAlphaF(0.95f);
    weak.setAlphaF(0.45f);
    fill.setColorAt(0, strong);
    fill.setColorAt(1, weak);
    painter.setBrush(fill);
    painter.setPen(QPen(color, 1.5));
    painter.drawRoundedRect(rect, radius, radius);
    painter.setPen(QPen(pureBlack(61), 1));
    if (pack) {
        for (int k = 1; k <= 7; ++k) {
            const qreal y = rect.top() + rect.height() * k / 8;
            painter.drawLine(QPointF(rect.left(), y), QPointF(rect.right(), y));
        }
        painter.drawLine(QPointF(rect.center().x(), rect.top() + 4), QPointF(rect.center().x(), rect.bottom() - 4));
    } else {
        for (int k = 1; k <= 4; ++k) {
            const qreal x = rect.left() + rect.width() * k / 5;
            painter.drawLine(QPointF(x, rect.top() + 5), QPointF(x, rect.bottom() - 5));
        }
    }
}

}  // namespace

QTransform carShellTransform(const QRectF& target) {
    const qreal s = std::min(target.width() / kCarShellWidth, target.height() / kCarShellHeight);
    QTransform transform;
    transform.translate(target.x() + (target.width() - kCarShellWidth * s) / 2,
                        target.y() + (target.height() - kCarShellHeight * s) / 2);
    transform.scale(s, s);
    return transform;
}

void paintCarShell(QPainter& painter, const QRectF& target, const CarShellLook& look) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(carShellTransform(target), true);
    paintTyres(painter, look);

    static const QPainterPath body = bodyPath();
    static const QPainterPath glass = glassPath();
    QLinearGradient bodyFill(QPointF(34, 180), QPointF(186, 180));
    bodyFill.setStops(carshell::bodyStops());
    painter.setPen(QPen(carshell::bodyStroke(), 1.3));
    painter.setBrush(bodyFill);
    painter.drawPath(body);

    QLinearGradient glassFill(QPointF(48, 120), QPointF(170, 350));
    glassFill.setStops(carshell::glassStops());
    painter.setOpacity(look.thermal ? 0.16 : 1);
    painter.setPen(QPen(carshell::lineInk(), 1.5));
    painter.setBrush(glassFill);
    painter.drawPath(glass);
    painter.setOpacity(1);

    painter.setPen(QPen(carshell::headlightRim(), 1));
    painter.setBrush(carshell::headlight());
    painter.drawEllipse(QRectF(46, 56, 16, 14));
    painter.drawEllipse(QRectF(158, 56, 16, 14));
    QPainterPath tail(QPointF(49, 393));
    tail.quadTo(110, 410, 171, 393);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(carshell::tailLightRim(), 4));
    painter.drawPath(tail);
    painter.setPen(QPen(carshell::tailLight(), 1.2));
    painter.drawPath(tail);

    if (look.thermal) {
        paintBlock(painter, kCarShellPack, look.pack, true);
        for (std::size_t i = 0; i < look.motors.size(); ++i)
            if (look.motors[i]) paintBlock(painter, kCarShellMotors[i], *look.motors[i], false);
    }
    painter.restore();
}

}  // namespace qv::design
