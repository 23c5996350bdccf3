#include "app/signin/CarScene.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "app/design/Palette.h"
#include "app/design/SignInColors.h"

namespace qv::app::pages {
namespace {

constexpr qreal kRadius = 24;
constexpr qreal kArtWidth = 720;
constexpr qreal kArtHeight = 405;
constexpr qreal kExpandedScale = 1.55;
constexpr qreal kCompactScale = 1.25;
constexpr qreal kGlide = 24;  // points the car travels while it arrives
constexpr int kArrivalMs = 800;
// Where the car sits in the picture: its middle, the line its wheels stand
// on, and its size against the drawing below.
constexpr qreal kCarCentre = 360;
constexpr qreal kWheelLine = 282;
constexpr qreal kCarScale = 0.66;
constexpr qreal kDrawnCentre = 364;
constexpr qreal kDrawnWheelLine = 342;

const design::signin::CarSceneColors& colors() { return design::signin::carSceneColors(); }

struct SceneContext {
    QPainter& painter;
    QRectF rect;
};

void paintSky(SceneContext& scene) {
    QLinearGradient sky(scene.rect.topLeft(), scene.rect.bottomRight());
    sky.setColorAt(0, colors().skyTop);
    sky.setColorAt(1, colors().skyBottom);
    scene.painter.fillRect(scene.rect, sky);
}

// A blurred ellipse: a radial fall-off stands in for the blur.
void paintGlow(SceneContext& scene) {
    const QRectF& r = scene.rect;
    const QSizeF size(0.8 * r.width() + 56, 0.48 * r.height() + 56);
    const QRectF oval(QPointF(r.center().x() - size.width() / 2, r.center().y() + 24 - size.height() / 2), size);
    QRadialGradient glow(0.5, 0.5, 0.5);
    glow.setCoordinateMode(QGradient::ObjectMode);
    QColor core = colors().glow;
    core.setAlphaF(0.18);
    QColor edge = colors().glow;
    edge.setAlphaF(0);
    glow.setColorAt(0, core);
    glow.setColorAt(0.55, core);
    glow.setColorAt(1, edge);
    scene.painter.setPen(Qt::NoPen);
    scene.painter.setBrush(glow);
    scene.painter.drawEllipse(oval);
}

void paintFloorRing(SceneContext& scene) {
    const QRectF& r = scene.rect;
    const QSizeF size(0.9 * r.width(), 0.35 * r.height());
    const QRectF oval(
        QPointF(r.center().x() - size.width() / 2, r.center().y() + 0.27 * r.height() - size.height() / 2), size);
    scene.painter.setBrush(Qt::NoBrush);
    scene.painter.setPen(QPen(colors().floorRing, 1));
    scene.painter.drawEllipse(oval);
}

void paintCarLayer(SceneContext& scene, bool expanded, qreal arrival) {
    const QRectF& r = scene.rect;
    const qreal k = expanded ? kExpandedScale : kCompactScale;
    const QSizeF size(k * r.width(), k * r.width() * kArtHeight / kArtWidth);
    const QPointF offset((1 - arrival) * kGlide, expanded ? 8 : 3);
    const QRectF frame(r.center() - QPointF(size.width() / 2, size.height() / 2) + offset, size);

    scene.painter.save();
    scene.painter.setOpacity(arrival);
    CarScene::paintCar(scene.painter, frame);
    scene.painter.restore();
}

void paintWheel(QPainter& painter, QPointF centre) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors().tyre);
    painter.drawEllipse(centre, 50, 50);
    QRadialGradient rim(centre, 34);
    rim.setColorAt(0, colors().rimCentre);
    rim.setColorAt(0.75, colors().rimMiddle);
    rim.setColorAt(1, colors().rimEdge);
    painter.setBrush(rim);
    painter.drawEllipse(centre, 34, 34);
    painter.setPen(QPen(colors().spoke, 5, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 5; ++i) {
        painter.save();
        painter.translate(centre);
        painter.rotate(i * 72.0 + 18);
        painter.drawLine(QPointF(0, -10), QPointF(0, -30));
        painter.restore();
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors().hub);
    painter.drawEllipse(centre, 9, 9);
}

}  // namespace

CarScene::CarScene(bool expanded, bool calm, QWidget* parent) : QWidget(parent), expanded_(expanded), calm_(calm) {
    setObjectName("login-car-scene");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(QString());
    entrance_.setDuration(kArrivalMs);
    entrance_.setEasingCurve(QEasingCurve::OutCubic);
    entrance_.setStartValue(0.0);
    entrance_.setEndValue(1.0);
    connect(&entrance_, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

void CarScene::setExpanded(bool expanded) {
    if (expanded_ == expanded) return;
    expanded_ = expanded;
    update();
}

qreal CarScene::arrival() const {
    if (calm_) return 1;
    if (!arrived_) return 0;
    return entrance_.state() == QAbstractAnimation::Running ? entrance_.currentValue().toReal() : 1.0;
}

void CarScene::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (arrived_) return;  // later showings change nothing
    arrived_ = true;
    if (!calm_) entrance_.start();
}

void CarScene::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), kRadius, kRadius);
    painter.setClipPath(clip);
    SceneContext scene{painter, QRectF(rect())};
    paintSky(scene);
    paintGlow(scene);
    paintFloorRing(scene);
    paintCarLayer(scene, expanded_, arrival());
}

// A four-door saloon in profile, nose to the left, on a 720 × 405 grid:
//
//            ____________
//        ___/  |        \____          greenhouse, B-pillar at 415
//   ____/______|______________\__      body: hood 120–250, roof 138
//  (____( O )_____________( O )__)     wheels at 190 and 540, r 50
void CarScene::paintCar(QPainter& painter, const QRectF& frame) {
    painter.save();
    painter.translate(frame.topLeft());
    painter.scale(frame.width() / kArtWidth, frame.height() / kArtHeight);
    painter.setRenderHint(QPainter::Antialiasing);

    // The drop shadow under the wheels: black at 0.3, soft, a little below.
    QRadialGradient shade(0.5, 0.5, 0.5);
    shade.setCoordinateMode(QGradient::ObjectMode);
    shade.setColorAt(0, design::pureBlack(int(0.3 * 255)));
    shade.setColorAt(1, design::pureBlack(0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.drawEllipse(QRectF(kCarCentre - 230, kWheelLine - 6, 460, 34));

    // The saloon is drawn at full size below and placed at the middle of the
    // picture, where the scene's clip leaves it whole in both layouts.
    painter.translate(kCarCentre - kDrawnCentre * kCarScale, kWheelLine - kDrawnWheelLine * kCarScale);
    painter.scale(kCarScale, kCarScale);

    QPainterPath body;
    body.moveTo(60, 262);
    body.cubicTo(60, 238, 82, 228, 124, 222);
    body.lineTo(252, 200);
    body.cubicTo(300, 162, 344, 142, 402, 138);
    body.cubicTo(468, 134, 522, 146, 578, 180);
    body.lineTo(640, 192);
    body.cubicTo(662, 196, 670, 212, 668, 232);
    body.lineTo(664, 272);
    body.cubicTo(662, 284, 652, 290, 640, 290);
    body.lineTo(602, 290);
    body.arcTo(QRectF(540 - 62, 292 - 62, 124, 124), 0, 180);
    body.lineTo(252, 290);
    body.arcTo(QRectF(190 - 62, 292 - 62, 124, 124), 0, 180);
    body.lineTo(84, 290);
    body.cubicTo(68, 288, 60, 278, 60, 262);
    body.closeSubpath();

    QLinearGradient paint(0, 135, 0, 292);
    paint.setColorAt(0, colors().bodyHighlight);
    paint.setColorAt(0.45, colors().bodyMiddle);
    paint.setColorAt(1, colors().bodyShade);
    painter.setPen(QPen(colors().bodyOutline, 1.5));
    painter.setBrush(paint);
    painter.drawPath(body);

    // Windows, with the B-pillar between them.
    QPainterPath glass;
    glass.moveTo(272, 200);
    glass.cubicTo(312, 168, 350, 152, 404, 149);
    glass.cubicTo(462, 146, 510, 156, 556, 182);
    glass.lineTo(548, 190);
    glass.lineTo(286, 203);
    glass.closeSubpath();
    QLinearGradient tint(0, 148, 0, 204);
    tint.setColorAt(0, colors().windowTop);
    tint.setColorAt(1, colors().windowBottom);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint);
    painter.drawPath(glass);
    painter.setPen(QPen(colors().pillar, 7));
    painter.drawLine(QPointF(418, 147), QPointF(414, 196));

    // Shoulder line, door cuts, handles.
    painter.setPen(QPen(colors().shoulderLine, 2));
    painter.drawLine(QPointF(130, 232), QPointF(650, 214));
    painter.setPen(QPen(colors().doorCut, 1.5));
    painter.drawLine(QPointF(288, 206), QPointF(300, 286));
    painter.drawLine(QPointF(414, 200), QPointF(418, 288));
    painter.drawLine(QPointF(548, 192), QPointF(530, 250));
    painter.setPen(QPen(colors().handle, 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(358, 226), QPointF(380, 225));
    painter.drawLine(QPointF(478, 222), QPointF(500, 221));

    // Lamps: a cool headlight at the nose, a red tail light.
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors().headlight);
    painter.drawRoundedRect(QRectF(70, 236, 46, 8), 4, 4);
    painter.setBrush(colors().tailLight);
    painter.drawRoundedRect(QRectF(640, 206, 26, 9), 4, 4);

    paintWheel(painter, {190, 292});
    paintWheel(painter, {540, 292});
    painter.restore();
}

}  // namespace qv::app::pages
