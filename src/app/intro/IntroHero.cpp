#include "app/intro/IntroHero.h"

#include <QGraphicsOpacityEffect>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "app/design/Palette.h"
#include "app/design/TextStyles.h"
#include "app/design/intro/IntroColors.h"
#include "app/design/intro/IntroFleetArt.h"
#include "app/design/intro/IntroType.h"
#include "app/intro/IntroClock.h"
#include "app/intro/IntroFleetCar.h"
#include "app/intro/IntroLayer.h"
#include "app/intro/IntroMotion.h"
#include "app/intro/IntroRoad.h"
#include "app/kit/CarPicture.h"

namespace qv::app::pages {

namespace {
constexpr double kHeroSceneAspect = 0.54;
constexpr int kChipsGap = 14;
constexpr int kChipHeight = 26;
constexpr int kChipGap = 7;
constexpr int kChipPad = 10;
constexpr int kChipDotGap = 5;
constexpr qreal kChipDot = 6;
constexpr double kGlowOpacity = 0.42;
constexpr double kGlowWide = 1.9;
constexpr double kGlowLeast = 0.72;
constexpr double kGlowGrowth = 0.28;
constexpr double kBackCarOpacity = 0.9;
constexpr double kBandShare = 0.3;
constexpr double kBandTilt = 14;
constexpr double kLogoShare = 0.36;
constexpr double kLogoLift = 0.2;
constexpr double kLogoLeast = 0.72;
constexpr double kLogoGrowth = 0.5;
constexpr int kFront = 2;

const std::array<const char*, 3> kChips{"Model S", "Model 3", "Model Y"};

QColor withAlpha(QColor color, double opacity) {
    color.setAlphaF(std::clamp(color.alphaF() * opacity, 0.0, 1.0));
    return color;
}
}  // namespace

const std::array<IntroHero::Placed, 3>& IntroHero::fleet() {
    static const std::array<Placed, 3> cars{{{0, "FleetModelY", 0.48, -0.25, -0.22},
                                             {1, "FleetModel3", 0.53, 0.225, -0.17},
                                             {2, "FleetModelS", 0.76, 0, 0.06}}};
    return cars;
}

QRectF IntroHero::carRect(const Placed& car, double sceneWidth) {
    const double h = kHeroSceneAspect * sceneWidth;
    const double w = car.size * sceneWidth;
    const double carHeight = IntroFleetCar::heightFor(w);
    const QPointF centre(sceneWidth / 2 + car.dx * sceneWidth, h / 2 + car.dy * h);
    return {centre.x() - w / 2, centre.y() - carHeight / 2, w, carHeight};
}

IntroHero::IntroHero(QWidget* parent) : IntroPiece(parent) {
    setObjectName(QStringLiteral("intro-hero"));
    road_ = new IntroRoad(this);
    glow_ = new IntroLayer([this](QPainter& painter, const QRectF& rect) { paintGlow(painter, rect); }, this);
    for (const Placed& car : fleet()) {
        auto* picture = new IntroFleetCar(QString::fromLatin1(car.asset), car.size * scene());
        auto* lights = new design::CarHeadlights(picture, true, this);
        lights->setHitPath(picture->hitPath());
        if (car.id != kFront) {
            auto* fade = new QGraphicsOpacityEffect(lights);
            fade->setOpacity(kBackCarOpacity);
            picture->setGraphicsEffect(fade);
        }
        connect(lights, &design::CarHeadlights::askGlowChanged, picture, &IntroFleetCar::setAskGlow);
        cars_[std::size_t(car.id)] = picture;
        lights_[std::size_t(car.id)] = lights;
    }
    top_ = new IntroLayer([this](QPainter& painter, const QRectF& rect) { paintSweepAndLogo(painter, rect); }, this);
    auto* sceneLabel = glow_;
    sceneLabel->setAccessibleName(QStringLiteral("A Model S, a Model 3 and a Model Y, all reporting live"));
    clock_ = new IntroClock(this, kHeroSeconds, [this](double seconds) { showFrame(heroFrameAt(seconds)); });
    design::repaintOnAppearanceChange(this);
    setMetrics(metrics_);
}

void IntroHero::setMetrics(const IntroMetrics& metrics) {
    IntroPiece::setMetrics(metrics);
    place();
}

void IntroHero::place() {
    const double s = scene();
    const double h = kHeroSceneAspect * s;
    setFixedSize(int(std::ceil(s)), int(std::ceil(h)) + kChipsGap + kChipHeight);
    const QRect sceneRect(0, 0, int(std::ceil(s)), int(std::ceil(h)));
    road_->setGeometry(sceneRect);
    glow_->setGeometry(sceneRect);
    top_->setGeometry(sceneRect);
    for (const Placed& car : fleet()) {
        const QRectF at = carRect(car, s);
        cars_[std::size_t(car.id)]->setCarWidth(at.width());
        lights_[std::size_t(car.id)]->setGeometry(at.toRect());
    }
    top_->raise();
}

void IntroHero::setActive(bool active) {
    IntroPiece::setActive(active);
    road_->setActive(active);
    clock_->halt();
    if (!active)
        showFrame(HeroFrame{});
    else if (introGentle())
        showFrame(heroStill());
    else
        clock_->run();
}

void IntroHero::showFrame(const HeroFrame& frame) {
    const bool greet = frame.greet && !frame_.greet;
    frame_ = frame;
    lights_[kFront]->setGreetWhenReady(frame.greet);
    if (greet) lights_[kFront]->greet();
    glow_->update();
    top_->update();
}

void IntroHero::paintGlow(QPainter& painter, const QRectF& rect) const {
    if (frame_.charge <= 0) return;
    const double h = rect.height();
    const double scale = kGlowLeast + kGlowGrowth * frame_.charge;
    painter.save();
    painter.translate(rect.center());
    painter.scale(scale * kGlowWide, scale);
    painter.setOpacity(std::clamp(frame_.charge, 0.0, 1.0));
    QRadialGradient glow(QPointF(0, 0), h / 2);
    glow.setColorAt(0, withAlpha(design::intro::accent(), kGlowOpacity));
    glow.setColorAt(1, withAlpha(design::intro::accent(), 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(QPointF(0, 0), h / 2, h / 2);
    painter.restore();
}

void IntroHero::paintSweepAndLogo(QPainter& painter, const QRectF& rect) const {
    const double w = rect.width();
    const double h = rect.height();
    if (frame_.sweep > 0 && frame_.sweep < 1 && w > 0 && h > 0) {
        // The band is drawn on a picture of the cars, so it lights only them.
        QImage light(rect.size().toSize(), QImage::Format_ARGB32_Premultiplied);
        light.fill(Qt::transparent);
        QPainter band(&light);
        band.setRenderHint(QPainter::Antialiasing);
        band.setRenderHint(QPainter::SmoothPixmapTransform);
        for (const Placed& car : fleet()) {
            const QImage picture = design::intro::fleetCarImage(QString::fromLatin1(car.asset));
            const QRectF source(design::intro::kFleetCrop.x() * picture.width(),
                                design::intro::kFleetCrop.y() * picture.height(),
                                design::intro::kFleetCrop.width() * picture.width(),
                                design::intro::kFleetCrop.height() * picture.height());
            band.drawImage(carRect(car, w), picture, source);
        }
        band.setCompositionMode(QPainter::CompositionMode_SourceIn);
        const double b = std::max(kBandShare * w, 1.0);
        band.translate((w + 2 * b) * frame_.sweep - b, h / 2);
        band.rotate(kBandTilt);
        QLinearGradient sweep(-b / 2, 0, b / 2, 0);
        sweep.setColorAt(0, design::pureWhite(0));
        sweep.setColorAt(0.3, design::pureWhite(int(0.1 * 255)));
        sweep.setColorAt(0.5, design::pureWhite(int(0.5 * 255)));
        sweep.setColorAt(0.7, design::pureWhite(int(0.1 * 255)));
        sweep.setColorAt(1, design::pureWhite(0));
        band.fillRect(QRectF(-b / 2, -1.5 * h, b, 3 * h), sweep);
        band.end();
        painter.save();
        painter.setCompositionMode(QPainter::CompositionMode_Plus);
        painter.drawImage(QPointF(0, 0), light);
        painter.restore();
    }
    if (frame_.bolt > 0) {
        const double side = kLogoShare * h;
        const double scale = kLogoLeast + kLogoGrowth * frame_.bolt;
        painter.save();
        painter.setOpacity(std::clamp(frame_.bolt, 0.0, 1.0));
        painter.translate(rect.center().x(), rect.center().y() - kLogoLift * h);
        painter.scale(scale, scale);
        const QRectF logo(-side / 2, -side / 2, side, side);
        QRadialGradient halo(QPointF(0, 0), side * 0.9);
        halo.setColorAt(0, withAlpha(design::intro::accent(), 0.45));
        halo.setColorAt(1, withAlpha(design::intro::accent(), 0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(halo);
        painter.drawEllipse(QPointF(0, 0), side * 0.9, side * 0.9);
        design::LogoMark::paint(painter, logo, design::intro::accent());
        painter.restore();
    }
}

// The model chips under the scene.
void IntroHero::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const design::TextStyle style = design::intro::style(design::intro::Text::chip);
    const QFontMetricsF metrics(style.font);
    std::array<double, 3> widths{};
    double total = kChipGap * 2;
    for (std::size_t i = 0; i < kChips.size(); ++i) {
        widths[i] = 2 * kChipPad + kChipDot + kChipDotGap + metrics.horizontalAdvance(QString::fromLatin1(kChips[i]));
        total += widths[i];
    }
    double x = (width() - total) / 2;
    const double y = height() - kChipHeight;
    painter.setFont(style.font);
    for (std::size_t i = 0; i < kChips.size(); ++i) {
        const QRectF chip(x, y, widths[i], kChipHeight);
        painter.setPen(QPen(QColor(design::intro::hairline()), 1));
        painter.setBrush(QColor(design::intro::card()));
        painter.drawRoundedRect(chip.adjusted(0.5, 0.5, -0.5, -0.5), kChipHeight / 2.0, kChipHeight / 2.0);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(design::intro::startDot()));
        painter.drawEllipse(QPointF(chip.left() + kChipPad + kChipDot / 2, chip.center().y()), kChipDot / 2,
                            kChipDot / 2);
        painter.setPen(QColor(design::intro::chipText()));
        painter.drawText(chip.adjusted(kChipPad + kChipDot + kChipDotGap, 0, -kChipPad, 0),
                         Qt::AlignLeft | Qt::AlignVCenter, QString::fromLatin1(kChips[i]));
        x += widths[i] + kChipGap;
    }
}

}  // namespace qv::app::pages
