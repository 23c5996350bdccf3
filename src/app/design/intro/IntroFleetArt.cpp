#include "app/design/intro/IntroFleetArt.h"

#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace qv::design::intro {

namespace {

constexpr QSize kPictureSize{1280, 720};

// One model's proportions, in fractions of the crop rectangle.
struct Shape {
    double front;     // nose x
    double back;      // tail x
    double sill;      // bottom of the body (above the wheels' centres)
    double belt;      // the shoulder line
    double roof;      // roof top
    double roofFrom;  // roof's rear and front ends
    double roofTo;
    double wheel;  // wheel radius, of the crop's height
    QColor paint;
    QColor paintShade;
};

Shape shapeOf(const QString& asset) {
    if (asset == QLatin1String("FleetModelY"))
        return {0.97, 0.03, 0.80, 0.44, 0.06, 0.30, 0.62, 0.17, QColor("#3b5b86"), QColor("#1d2f4a")};
    if (asset == QLatin1String("FleetModel3"))
        return {0.96, 0.05, 0.81, 0.50, 0.14, 0.34, 0.62, 0.16, QColor("#c63a35"), QColor("#6e1b19")};
    return {0.98, 0.02, 0.81, 0.50, 0.14, 0.30, 0.64, 0.16, QColor("#e9edf1"), QColor("#8d96a3")};
}

QPainterPath bodyPath(const Shape& s, const QRectF& r) {
    auto at = [&](double x, double y) { return QPointF(r.left() + x * r.width(), r.top() + y * r.height()); };
    QPainterPath path;
    path.moveTo(at(s.back + 0.01, s.sill));
    path.cubicTo(at(s.back - 0.01, s.sill - 0.08), at(s.back - 0.01, s.belt + 0.04), at(s.back + 0.03, s.belt));
    path.cubicTo(at(s.roofFrom - 0.06, s.belt - 0.06), at(s.roofFrom, s.roof), at(s.roofFrom + 0.08, s.roof));
    path.lineTo(at(s.roofTo - 0.04, s.roof));
    path.cubicTo(at(s.roofTo + 0.06, s.roof), at(s.roofTo + 0.12, s.belt - 0.04), at(s.roofTo + 0.2, s.belt));
    path.cubicTo(at(s.front - 0.02, s.belt + 0.04), at(s.front + 0.01, s.belt + 0.12), at(s.front, s.sill - 0.06));
    path.quadTo(at(s.front, s.sill), at(s.front - 0.03, s.sill));
    path.closeSubpath();
    return path;
}

QPainterPath glassPath(const Shape& s, const QRectF& r) {
    auto at = [&](double x, double y) { return QPointF(r.left() + x * r.width(), r.top() + y * r.height()); };
    const double inset = 0.045;
    QPainterPath path;
    path.moveTo(at(s.roofFrom - 0.03, s.belt - 0.02));
    path.cubicTo(at(s.roofFrom, s.roof + inset + 0.04), at(s.roofFrom + 0.05, s.roof + inset),
                 at(s.roofFrom + 0.09, s.roof + inset));
    path.lineTo(at(s.roofTo - 0.04, s.roof + inset));
    path.cubicTo(at(s.roofTo + 0.03, s.roof + inset), at(s.roofTo + 0.08, s.belt - 0.06),
                 at(s.roofTo + 0.13, s.belt - 0.02));
    path.closeSubpath();
    return path;
}

void paintWheel(QPainter& painter, QPointF centre, double radius) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor("#121417"));
    painter.drawEllipse(centre, radius, radius);
    QRadialGradient rim(centre, radius * 0.66);
    rim.setColorAt(0, QColor("#d5dbe2"));
    rim.setColorAt(0.7, QColor("#7f8994"));
    rim.setColorAt(1, QColor("#3b424b"));
    painter.setBrush(rim);
    painter.drawEllipse(centre, radius * 0.66, radius * 0.66);
    painter.setBrush(QColor("#262b31"));
    painter.drawEllipse(centre, radius * 0.16, radius * 0.16);
}

QImage paintCar(const QString& asset) {
    const Shape s = shapeOf(asset);
    QImage image(kPictureSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF crop(kFleetCrop.x() * kPictureSize.width(), kFleetCrop.y() * kPictureSize.height(),
                      kFleetCrop.width() * kPictureSize.width(), kFleetCrop.height() * kPictureSize.height());
    const double wheelRadius = s.wheel * crop.height() * 1.3;
    const double wheelY = crop.top() + s.sill * crop.height();
    const double rearX = crop.left() + (s.back + 0.17) * crop.width();
    const double frontX = crop.left() + (s.front - 0.17) * crop.width();

    // The ground shadow stays faint, so the outline does not take it in.
    QRadialGradient shadow(QPointF(crop.center().x(), wheelY + wheelRadius), crop.width() * 0.5);
    shadow.setColorAt(0, QColor(0, 0, 0, 90));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    painter.save();
    painter.translate(crop.center().x(), wheelY + wheelRadius * 0.95);
    painter.scale(1, 0.08);
    painter.translate(-crop.center().x(), -(wheelY + wheelRadius * 0.95));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shadow);
    painter.drawEllipse(QPointF(crop.center().x(), wheelY + wheelRadius * 0.95), crop.width() * 0.5,
                        crop.width() * 0.5);
    painter.restore();

    const QPainterPath body = bodyPath(s, crop);
    QLinearGradient paint(crop.topLeft(), crop.bottomLeft());
    paint.setColorAt(0.1, s.paint.lighter(118));
    paint.setColorAt(0.55, s.paint);
    paint.setColorAt(0.95, s.paintShade);
    painter.setPen(QPen(s.paintShade.darker(130), 2));
    painter.setBrush(paint);
    painter.drawPath(body);

    QLinearGradient glass(crop.topLeft(), QPointF(crop.left(), crop.top() + s.belt * crop.height()));
    glass.setColorAt(0, QColor("#2c3a4e"));
    glass.setColorAt(1, QColor("#0f151e"));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glass);
    painter.drawPath(glassPath(s, crop));

    // The shoulder line, a door cut and the lamps.
    painter.setPen(QPen(QColor(255, 255, 255, 120), 2.5));
    const double shoulder = crop.top() + (s.belt + 0.06) * crop.height();
    painter.drawLine(QPointF(crop.left() + (s.back + 0.05) * crop.width(), shoulder),
                     QPointF(crop.left() + (s.front - 0.08) * crop.width(), shoulder));
    painter.setPen(QPen(s.paintShade, 2));
    const double cutX = crop.left() + (s.roofFrom + s.roofTo) / 2 * crop.width();
    painter.drawLine(QPointF(cutX, crop.top() + (s.belt - 0.02) * crop.height()),
                     QPointF(cutX, crop.top() + (s.sill - 0.04) * crop.height()));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor("#e8f6ff"));
    painter.drawRoundedRect(
        QRectF(crop.left() + (s.front - 0.06) * crop.width(), crop.top() + (s.belt + 0.08) * crop.height(),
               0.045 * crop.width(), 0.035 * crop.height()),
        4, 4);
    painter.setBrush(QColor("#e0323c"));
    painter.drawRoundedRect(
        QRectF(crop.left() + (s.back + 0.005) * crop.width(), crop.top() + (s.belt + 0.06) * crop.height(),
               0.03 * crop.width(), 0.04 * crop.height()),
        4, 4);

    paintWheel(painter, QPointF(rearX, wheelY), wheelRadius);
    paintWheel(painter, QPointF(frontX, wheelY), wheelRadius);
    return image;
}

}  // namespace

QImage fleetCarImage(const QString& asset) {
    static QHash<QString, QImage> painted;
    if (asset != QLatin1String("FleetModelS") && asset != QLatin1String("FleetModel3") &&
        asset != QLatin1String("FleetModelY"))
        return {};
    auto found = painted.find(asset);
    if (found == painted.end()) found = painted.insert(asset, paintCar(asset));
    return *found;
}

}  // namespace qv::design::intro
