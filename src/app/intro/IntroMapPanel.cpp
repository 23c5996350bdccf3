#include "app/intro/IntroMapPanel.h"

#include <QPainter>

#include "app/design/Palette.h"
#include "app/design/TextStyles.h"
#include "app/design/intro/IntroColors.h"
#include "app/intro/IntroMapShapes.h"

namespace qv::app::pages {

namespace {
constexpr qreal kInset = 10;
constexpr qreal kMinorWidth = 1.6;
constexpr qreal kMainWidth = 3.4;
constexpr qreal kRouteWidth = 3.5;
constexpr qreal kMapPanelDot = 11;
constexpr qreal kRing = 2.5;
constexpr int kShadowAlpha = 84;  // black at 0.33

struct PanelPaint {
    QPainter& painter;
    QRectF area;  // inside the padding
    double drawn;
};

void paintStreets(const PanelPaint& p) {
    const QColor street = design::intro::hairline();
    p.painter.setBrush(Qt::NoBrush);
    p.painter.setPen(QPen(street, kMinorWidth, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
    p.painter.drawPath(introStreets(false, p.area));
    p.painter.setPen(QPen(street, kMainWidth, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
    p.painter.drawPath(introStreets(true, p.area));
}

void paintRoute(const PanelPaint& p) {
    if (p.drawn <= 0) return;
    p.painter.setPen(QPen(QColor(design::intro::route()), kRouteWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.painter.drawPath(introRoute(p.area, p.drawn));
}

void paintDot(QPainter& painter, QPointF centre, const QColor& fill) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(design::pureBlack(kShadowAlpha / 3));
    for (int spread = 3; spread >= 1; --spread)
        painter.drawEllipse(centre, kMapPanelDot / 2 + spread * 0.7, kMapPanelDot / 2 + spread * 0.7);
    painter.setBrush(fill);
    painter.setPen(QPen(design::pureWhite(), kRing));
    painter.drawEllipse(centre, kMapPanelDot / 2, kMapPanelDot / 2);
}

void paintEnds(const PanelPaint& p) {
    const auto points = introRoutePoints(p.area);
    paintDot(p.painter, points.front(), design::intro::startDot());
    if (introRouteEndShown(p.drawn)) paintDot(p.painter, points.back(), design::intro::endDot());
}
}  // namespace

IntroMapPanel::IntroMapPanel(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    design::repaintOnAppearanceChange(this);
}

void IntroMapPanel::setDrawn(double drawn) {
    if (drawn == drawn_) return;
    drawn_ = drawn;
    update();
}

void IntroMapPanel::setPanelHeight(int height) { setFixedHeight(height); }

void IntroMapPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal radius = design::intro::buttonRadius(design::currentAppearance());
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), radius, radius);
    painter.fillPath(shape, QColor(design::intro::surface()));
    painter.setClipPath(shape);
    const PanelPaint p{painter, QRectF(rect()).adjusted(kInset, kInset, -kInset, -kInset), drawn_};
    paintStreets(p);
    paintRoute(p);
    paintEnds(p);
}

}  // namespace qv::app::pages
