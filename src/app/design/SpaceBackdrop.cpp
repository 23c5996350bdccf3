#include "app/design/SpaceBackdrop.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QRadialGradient>
#include <cmath>

#include "app/design/Colors.h"
#include "app/design/Environment.h"
#include "app/design/PageChrome.h"
#include "app/design/SystemPrefs.h"
#include "app/startup/FirstFrame.h"
#include "app/startup/KeptBackdrop.h"

namespace qv::design {
namespace {

// Still picture.
constexpr auto kDeepStart = "#0d1b32";
constexpr auto kDeepEnd = "#080e1c";
constexpr auto kStillGlow = "#36588b";
constexpr double kStillGlowOpacity = 0.38;
constexpr QPointF kStillGlowCentre{0.2, 0.65};
constexpr auto kPlanetShade = "#285674";
constexpr double kPlanetShadeOpacity = 0.42;
constexpr double kPlanetShadeEndOpacity = 0.9;
constexpr auto kCyan = "#72ddf7";
constexpr double kRimOpacity = 0.3;
constexpr double kGlowOpacity = 0.16;
constexpr double kGlowRadius = 18;
constexpr double kOrbitOpacity = 0.12;
constexpr double kInnerOrbitOpacity = 0.07;
constexpr double kCrossOpacity = 0.4;
constexpr double kCrossArm = 4;
constexpr double kCrossInset = 20;

// Animated backdrop.
// A look at the drift per second: its steps come about that often.
constexpr int kFrameIntervalMs = 1000;
// A widget above that covers more than this share of the backdrop is a
// container (a page, a scroll view), not something that hides the sky.
constexpr double kContainerShare = 0.5;
// Set on a widget that hides the sky whatever its size: its corners' radius.
constexpr const char* kSkyCoverProperty = "qv.skyCover";
struct Glow {
    QColor color;
    QPointF centre;
};
const Glow kGlows[] = {{QColor(67, 81, 140), {0.8, 0.24}}, {QColor(27, 90, 112), {0.1, 0.8}}};
constexpr double kGlowOpacities[] = {0.32, 0.25};
constexpr QPointF kGlowReach{0.8, 0.65};

QColor withAlpha(QColor color, double alpha) {
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}

QRectF toQt(const space::Rect& r) { return {r.x, r.y, r.width, r.height}; }

void paintPlanet(QPainter& painter, const QRectF& rect) {
    const QRectF planet = toQt(space::planetRect(rect.width(), rect.height())).translated(rect.topLeft());
    // The glow: a soft halo outside the rim, built from widening strokes.
    constexpr int kGlowSteps = 6;
    for (int i = kGlowSteps; i >= 1; --i) {
        const double width = kGlowRadius * 2 * i / kGlowSteps;
        painter.setPen(QPen(hexColor(kCyan, kGlowOpacity / kGlowSteps).light(), width));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(planet);
    }
    QLinearGradient shade(planet.topLeft(), planet.bottomLeft());
    shade.setColorAt(0, hexColor(kPlanetShade, kPlanetShadeOpacity).light());
    shade.setColorAt(1, hexColor(kDeepEnd, kPlanetShadeEndOpacity).light());
    painter.setPen(QPen(hexColor(kCyan, kRimOpacity).light(), 1));
    painter.setBrush(shade);
    painter.drawEllipse(planet);
}

void paintStillDrawingLayer(QPainter& painter, const QRectF& rect) {
    const double w = rect.width();
    const double h = rect.height();
    painter.setPen(Qt::NoPen);
    for (const space::Star& star : space::stillStars(w, h)) {
        painter.setBrush(withAlpha(Qt::white, star.opacity));
        painter.drawEllipse(QRectF(rect.left() + star.x, rect.top() + star.y, star.diameter, star.diameter));
    }
    const QRectF orbit = toQt(space::orbitRect(w, h)).translated(rect.topLeft());
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(hexColor(kCyan, kOrbitOpacity).light(), 1));
    painter.drawEllipse(orbit);
    QPen dashed(hexColor(kCyan, kInnerOrbitOpacity).light(), 1, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    dashed.setDashPattern({2, 7});
    dashed.setMiterLimit(10);
    painter.setPen(dashed);
    const double inset = space::kInnerOrbitInset;
    painter.drawEllipse(orbit.adjusted(inset, inset, -inset, -inset));

    QPainterPath crosses;
    for (const QPointF centre : {QPointF(rect.left() + kCrossInset, rect.top() + kCrossInset),
                                 QPointF(rect.right() - kCrossInset, rect.bottom() - kCrossInset)}) {
        crosses.moveTo(centre - QPointF(kCrossArm, 0));
        crosses.lineTo(centre + QPointF(kCrossArm, 0));
        crosses.moveTo(centre - QPointF(0, kCrossArm));
        crosses.lineTo(centre + QPointF(0, kCrossArm));
    }
    painter.setPen(QPen(hexColor(kCyan, kCrossOpacity).light(), 1));
    painter.drawPath(crosses);
}

// The hero chrome of the space appearance draws the still backdrop through
// its hook; registered when this file is part of the program.
const bool kHeroChromeBackdrop = [] {
    SpaceHeroChrome::setBackdropPainter([](QPainter& painter, const QRectF& rect) {
        const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        painter.drawPixmap(rect.topLeft(), QVSpaceBackdrop::cached(rect.size().toSize(), dpr));
    });
    return true;
}();

}  // namespace

ScrollingNotice& ScrollingNotice::instance() {
    static ScrollingNotice notice;
    return notice;
}

void ScrollingNotice::post(bool scrolling) {
    scrolling_ = scrolling;
    emit changed(scrolling);
}

QVSpaceBackdrop::QVSpaceBackdrop(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(QString());
}

void QVSpaceBackdrop::paint(QPainter& painter, const QRectF& rect) {
    if (rect.width() <= 0 || rect.height() <= 0) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(rect);
    QLinearGradient deep(rect.topLeft(), rect.bottomRight());
    deep.setColorAt(0, hexColor(kDeepStart).light());
    deep.setColorAt(1, hexColor(kDeepEnd).light());
    painter.fillRect(rect, deep);

    const QPointF glowCentre(rect.left() + kStillGlowCentre.x() * rect.width(),
                             rect.top() + kStillGlowCentre.y() * rect.height());
    QRadialGradient glow(glowCentre, space::stillGlowRadius(rect.width()));
    glow.setColorAt(0, hexColor(kStillGlow, kStillGlowOpacity).light());
    glow.setColorAt(1, hexColor(kStillGlow, 0).light());
    painter.fillRect(rect, glow);

    paintPlanet(painter, rect);
    paintStillDrawingLayer(painter, rect);
    painter.restore();
}

QPixmap QVSpaceBackdrop::cached(QSize size, qreal dpr) {
    if (size.isEmpty()) return {};
    const QString key = QStringLiteral("qv.space.still|%1x%2|%3").arg(size.width()).arg(size.height()).arg(dpr);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap)) return pixmap;
    pixmap = QPixmap(size * dpr);
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        paint(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

void QVSpaceBackdrop::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, cached(size(), devicePixelRatioF()));
}

QVSpaceUniverse::QVSpaceUniverse(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    elapsed_.start();
    clock_ = space::DriftClock(now());
    // Created off screen: paused until it appears.
    clock_.setMoving(false, now());
    frameTimer_.setInterval(kFrameIntervalMs);
    frameTimer_.setTimerType(Qt::CoarseTimer);
    connect(&frameTimer_, &QTimer::timeout, this, &QVSpaceUniverse::tick);
    lastStir_ = now();
    holdTimer_.setSingleShot(true);
    holdTimer_.setTimerType(Qt::CoarseTimer);
    connect(&holdTimer_, &QTimer::timeout, this, &QVSpaceUniverse::checkHold);
    // The member's input anywhere in the application stirs the sky.
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);

    auto& prefs = SystemPrefs::instance();
    connect(&prefs, &SystemPrefs::reduceMotionChanged, this, &QVSpaceUniverse::reevaluate);
    connect(&prefs, &SystemPrefs::lowPowerChanged, this, &QVSpaceUniverse::reevaluate);
    connect(&ScrollingNotice::instance(), &ScrollingNotice::changed, this, &QVSpaceUniverse::reevaluate);
    auto& environment = Environment::instance();
    connect(&environment, &Environment::sceneActiveChanged, this, [this] {
        if (Environment::sceneActive()) stir();
        reevaluate();
    });
    connect(&environment, &Environment::pageActiveChanged, this, [this] {
        stir();
        reevaluate();
    });
}

bool QVSpaceUniverse::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
            stir();
            break;
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

void QVSpaceUniverse::stir() {
    lastStir_ = now();
    if (!stirred_) {
        stirred_ = true;
        reevaluate();
    }
    if (!holdTimer_.isActive()) holdTimer_.start(static_cast<int>(space::kStirHoldSeconds * 1000));
}

void QVSpaceUniverse::checkHold() {
    const double left = space::kStirHoldSeconds - (now() - lastStir_);
    if (left > 0) {
        // Stirred again meanwhile: wait for the rest of the new hold.
        holdTimer_.start(std::max(1, static_cast<int>(std::ceil(left * 1000))));
        return;
    }
    if (!stirred_) return;
    stirred_ = false;
    reevaluate();
}

double QVSpaceUniverse::now() const {
    return testClock_ ? testClock_() : static_cast<double>(elapsed_.nsecsElapsed()) / 1e9;
}

void QVSpaceUniverse::setClockForTesting(std::function<double()> clock) {
    const double shown = driftSeconds();
    testClock_ = std::move(clock);
    clock_ = space::DriftClock(now() - shown);
    lastStir_ = now();
    reevaluate();
}

void coverSky(QWidget* widget, qreal cornerRadius) { widget->setProperty(kSkyCoverProperty, cornerRadius); }

void QVSpaceUniverse::tick() {
    checkHold();
    if (!moving()) return;
    const space::FrameStep step = space::frameStepAt(driftSeconds(), devicePixelRatioF());
    if (step == shownStep_) return;  // nothing anyone could see
    shownStep_ = step;
    update(uncoveredRegion());
}

QRegion QVSpaceUniverse::uncoveredRegion() const {
    QRegion sky(rect());
    const QWidget* parent = parentWidget();
    if (!parent) return sky;
    const double area = double(width()) * height();
    bool above = false;
    for (QObject* object : parent->children()) {
        auto* sibling = qobject_cast<QWidget*>(object);
        if (sibling == this) {
            above = true;
            continue;
        }
        if (!above || !sibling || !sibling->isVisible()) continue;
        const auto consider = [&](const QWidget* widget) {
            const QRect inParent = QRect(widget->mapTo(parent, QPoint(0, 0)), widget->size()).translated(-pos());
            if (const QVariant corner = widget->property(kSkyCoverProperty); corner.isValid()) {
                const int r = int(std::ceil(corner.toDouble()));
                sky -= QRegion(inParent.adjusted(r, 0, -r, 0)) + QRegion(inParent.adjusted(0, r, 0, -r));
                return;
            }
            if (double(inParent.width()) * inParent.height() > kContainerShare * area) return;
            sky -= inParent;
        };
        consider(sibling);
        for (const QWidget* widget : sibling->findChildren<QWidget*>())
            if (widget->isVisible()) consider(widget);
    }
    return sky;
}

qsizetype QVSpaceUniverse::keptBytes() const {
    return qsizetype(frame_.width()) * frame_.height() * frame_.depth() / 8;
}

double QVSpaceUniverse::driftSeconds() const { return clock_.localTime(now()); }

space::MotionInputs QVSpaceUniverse::inputs() const {
    space::MotionInputs in;
    in.visible = isVisible() && pageActive(this);
    in.reduceMotion = SystemPrefs::instance().reduceMotion();
    in.lowPower = SystemPrefs::instance().lowPower();
    in.scrolling = ScrollingNotice::instance().scrolling();
    in.sceneActive = Environment::sceneActive();
    in.stirred = stirred_;
    return in;
}

void QVSpaceUniverse::reevaluate() {
    const bool move = space::moving(inputs());
    clock_.setMoving(move, now());
    if (move && !frameTimer_.isActive())
        frameTimer_.start();
    else if (!move)
        frameTimer_.stop();
}

void QVSpaceUniverse::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    stir();
    reevaluate();
}

void QVSpaceUniverse::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Off screen the picture is not kept: it is drawn again on return.
    frame_ = QPixmap();
    frameStep_.reset();
    paintedStep_.reset();
    reevaluate();
}

void QVSpaceUniverse::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    update();
}

void QVSpaceUniverse::rebuildStars() {
    if (size() == starsSize_) return;  // same size: the stars stay
    starsSize_ = size();
    const double bleed = space::kDriftBleed;
    for (auto& dots : starDots_) dots.clear();
    for (const space::Star& star : space::driftStars(width() + 2 * bleed, height() + 2 * bleed))
        starDots_[star.layer].emplace_back(star.x, star.y, star.diameter, star.diameter);
}

// Both groups are drawn straight into the frame, moved and faded as a whole:
// no layer the size of the window is kept for them.
void QVSpaceUniverse::paintFrame(QPainter& painter, double seconds) {
    if (width() <= 0 || height() <= 0) return;
    rebuildStars();
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : devicePixelRatioF();
    const space::FrameStep step = space::frameStepAt(seconds, dpr);
    painter.fillRect(rect(), QColor(8, 14, 28));
    const double bleed = space::kDriftBleed;
    const QSizeF layer(width() + 2 * bleed, height() + 2 * bleed);
    const auto place = [&](const space::DriftStep& drift) {
        const space::DriftState state = drift.state(dpr);
        painter.translate(-bleed + state.dx, -bleed + state.dy);
        painter.setOpacity(state.opacity);
    };

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    place(step.nebula);
    for (int i = 0; i < 2; ++i) {
        // An elliptical glow: unit centre, reaching 0.8 of the width and
        // 0.65 of the height; filled only where the frame is.
        painter.save();
        painter.translate(kGlows[i].centre.x() * layer.width(), kGlows[i].centre.y() * layer.height());
        painter.scale(kGlowReach.x() * layer.width(), kGlowReach.y() * layer.height());
        QRadialGradient gradient(QPointF(0, 0), 1);
        gradient.setColorAt(0, withAlpha(kGlows[i].color, kGlowOpacities[i]));
        gradient.setColorAt(1, withAlpha(kGlows[i].color, 0));
        const QRectF frameArea = painter.transform().inverted().mapRect(QRectF(rect()));
        painter.fillRect(frameArea, gradient);
        painter.restore();
    }
    painter.restore();

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    place(step.stars);
    for (int k = 0; k < 3; ++k) {
        painter.setBrush(withAlpha(Qt::white, space::kDriftStarAlphas[k]));
        for (const QRectF& dot : starDots_[k]) painter.drawEllipse(dot);
    }
    painter.restore();
}

void QVSpaceUniverse::composeFrame(const space::FrameStep& step) {
    const qreal dpr = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * dpr).toSize();
    if (frameStep_ == step && frame_.size() == pixels && frame_.devicePixelRatio() == dpr) return;
    if (frame_.size() != pixels) frame_ = QPixmap(pixels);  // else drawn over in place
    frame_.setDevicePixelRatio(dpr);
    QPainter painter(&frame_);
    paintFrame(painter, driftSeconds());
    frameStep_ = step;
}

QString QVSpaceUniverse::keptName(const space::FrameStep& step) const {
    return QStringLiteral("space-universe:%1x%2@%3:%4,%5,%6:%7,%8,%9")
        .arg(width())
        .arg(height())
        .arg(devicePixelRatioF())
        .arg(step.nebula.dx)
        .arg(step.nebula.dy)
        .arg(step.nebula.opacity)
        .arg(step.stars.dx)
        .arg(step.stars.dy)
        .arg(step.stars.opacity);
}

void QVSpaceUniverse::paintEvent(QPaintEvent* event) {
    if (width() <= 0 || height() <= 0) return;
    const double seconds = driftSeconds();
    const space::FrameStep step = space::frameStepAt(seconds, devicePixelRatioF());
    shownStep_ = step;
    const QSize pixels = (QSizeF(size()) * devicePixelRatioF()).toSize();
    const bool framed = frameStep_ == step && frame_.size() == pixels;
    if (!framed && (paintedStep_ != step || paintedSize_ != size())) {
        paintedStep_ = step;
        paintedSize_ = size();
        QPainter painter(this);
        if (const QString name = startup::startingUp() ? keptName(step) : QString();
            !name.isEmpty() && startup::keptbackdrop::fits(pixels)) {
            // The start's first frame shows the picture the last start kept
            // for this size and step, when there is one.
            const auto draw = [&] {
                QImage frame(pixels, QImage::Format_RGB32);  // opaque: the first fill covers it
                frame.setDevicePixelRatio(devicePixelRatioF());
                QPainter framePainter(&frame);
                paintFrame(framePainter, seconds);
                return frame;
            };
            painter.drawImage(QPointF(0, 0), startup::keptbackdrop::picture(name, draw));
            return;
        }
        paintFrame(painter, seconds);
        return;
    }
    composeFrame(step);
    QPainter painter(this);
    for (const QRect& part : event->region())
        painter.drawPixmap(part, frame_,
                           QRectF(QRectF(part).topLeft() * frame_.devicePixelRatio(),
                                  QSizeF(part.size()) * frame_.devicePixelRatio()));
}

}  // namespace qv::design
