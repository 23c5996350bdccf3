#include "app/intro/IntroFleetCar.h"

#include <QHash>
#include <QPainter>
#include <cmath>

#include "app/design/Palette.h"
#include "app/design/SoftShadow.h"
#include "app/design/TextStyles.h"
#include "app/design/intro/IntroColors.h"
#include "app/design/intro/IntroFleetArt.h"
#include "app/services/CarImage.h"

namespace qv::app::pages {

namespace {
constexpr double kGlowBrightness = 0.06;
constexpr double kGlowShadow = 0.22;
constexpr qreal kGlowBlur = 22;
constexpr qreal kGlowDrop = 8;

// The outline is measured once per picture.
QPainterPath outlineOf(const QString& asset) {
    static QHash<QString, QPainterPath> outlines;
    auto found = outlines.find(asset);
    if (found == outlines.end())
        found =
            outlines.insert(asset, carHitPathFromImage(design::intro::fleetCarImage(asset), design::intro::kFleetCrop));
    return *found;
}
}  // namespace

IntroFleetCar::IntroFleetCar(const QString& asset, double width, QWidget* parent) : QWidget(parent), width_(width) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAsset(asset);
    setCarWidth(width);
    design::repaintOnAppearanceChange(this);
}

double IntroFleetCar::heightFor(double width) { return width / design::intro::kFleetAspect; }

void IntroFleetCar::setAsset(const QString& asset) {
    if (asset == asset_ && !picture_.isNull()) return;
    asset_ = asset;
    picture_ = design::intro::fleetCarImage(asset);
    hitPath_ = picture_.isNull() ? QPainterPath() : outlineOf(asset);
    emit hitPathChanged(hitPath_);
    update();
}

void IntroFleetCar::setCarWidth(double width) {
    width_ = std::max(0.0, width);
    setFixedSize(int(std::round(width_)), int(std::round(heightFor(width_))));
}

void IntroFleetCar::setAskGlow(bool glow) {
    if (glow == askGlow_) return;
    askGlow_ = glow;
    update();
}

QSize IntroFleetCar::sizeHint() const { return {int(std::round(width_)), int(std::round(heightFor(width_)))}; }

void IntroFleetCar::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame(rect());
    if (askGlow_) {
        QColor shadow = design::intro::accent();
        shadow.setAlphaF(kGlowShadow);
        const QRectF body(frame.left() + frame.width() * 0.08, frame.top() + frame.height() * 0.35,
                          frame.width() * 0.84, frame.height() * 0.5);
        design::SoftShadow{shadow, kGlowBlur / 2, QPointF(0, kGlowDrop / 2)}.paint(painter, body, body.height() / 2);
    }
    // The crop rectangle of the 16:9 picture fills the frame.
    const QRectF source(
        design::intro::kFleetCrop.x() * picture_.width(), design::intro::kFleetCrop.y() * picture_.height(),
        design::intro::kFleetCrop.width() * picture_.width(), design::intro::kFleetCrop.height() * picture_.height());
    painter.drawImage(frame, picture_, source);
    if (askGlow_) {
        QImage lit(size(), QImage::Format_ARGB32_Premultiplied);
        lit.fill(Qt::transparent);
        QPainter overlay(&lit);
        overlay.drawImage(QRectF(lit.rect()), picture_, source);
        overlay.setCompositionMode(QPainter::CompositionMode_SourceIn);
        overlay.fillRect(lit.rect(), design::pureWhite());
        overlay.end();
        painter.setOpacity(kGlowBrightness);
        painter.drawImage(QPointF(0, 0), lit);
    }
}

}  // namespace qv::app::pages
