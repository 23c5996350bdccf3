#include "app/intro/IntroRoad.h"

#include <QDateTime>
#include <QLinearGradient>
#include <QPainter>
#include <cmath>

#include "app/design/TextStyles.h"
#include "app/design/intro/IntroColors.h"
#include "app/intro/IntroMotion.h"

namespace qv::app::pages {

namespace {
constexpr double kHorizon = 0.35;
constexpr double kLaneSpread = 0.34;
constexpr int kLanes = 3;
constexpr int kCrossLines = 9;
constexpr double kPace = 0.1;
constexpr double kDepth = 0.65;
constexpr double kLaneOpacity = 0.12;
constexpr double kCrossOpacity = 0.14;
// A period of the whole picture (every line back where it was).
constexpr double kCycleSeconds = 10;

// Clear at the top and the bottom, full in the middle.
double fade(double y, double h) { return h <= 0 ? 0 : std::max(0.0, 1 - std::abs(2 * y / h - 1)); }

QColor accentAt(double opacity) {
    QColor c = design::intro::accent();
    c.setAlphaF(std::clamp(c.alphaF() * opacity, 0.0, 1.0));
    return c;
}
}  // namespace

IntroRoad::IntroRoad(QWidget* parent) : QWidget(parent), hold_(this) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    frames_.setInterval(kFrameMs);
    connect(&frames_, &QTimer::timeout, this, [this] { update(); });
    hold_.setWanted(false);
    connect(&hold_, &design::AmbientHold::runningChanged, this, [this](bool running) {
        if (running)
            frames_.start();
        else
            frames_.stop();
        update();
    });
    design::repaintOnAppearanceChange(this);
}

void IntroRoad::setActive(bool active) {
    active_ = active;
    hold_.setWanted(active && !introGentle() && !heldAt_);
    if (active) hold_.renew();
    update();
}

bool IntroRoad::moving() const { return frames_.isActive(); }

void IntroRoad::holdAt(double seconds) {
    heldAt_ = seconds;
    hold_.setWanted(false);
    update();
}

double IntroRoad::crossLinePlace(int line, double seconds) {
    const double value = double(line) / kCrossLines + kPace * seconds;
    return value - std::floor(value);
}

double IntroRoad::now() const {
    if (heldAt_) return *heldAt_;
    if (introGentle()) return 0;
    const qint64 ms = QDateTime::currentMSecsSinceEpoch() % qint64(kCycleSeconds * 1000);
    return double(ms) / 1000;
}

void IntroRoad::paintEvent(QPaintEvent*) {
    const double w = width();
    const double h = height();
    if (w <= 0 || h <= 0) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF vanishing(0.5 * w, kHorizon * h);
    for (int k = -kLanes; k <= kLanes; ++k) {
        const QPointF end((0.5 + kLaneSpread * k) * w, h);
        QLinearGradient ink(0, 0, 0, h);
        ink.setColorAt(0, accentAt(0));
        ink.setColorAt(0.5, accentAt(kLaneOpacity));
        ink.setColorAt(1, accentAt(0));
        painter.setPen(QPen(QBrush(ink), 1));
        painter.drawLine(vanishing, end);
    }
    const double t = now();
    for (int i = 0; i < kCrossLines; ++i) {
        const double p = crossLinePlace(i, t);
        const double y = vanishing.y() + kDepth * h * p * p;
        const double opacity = kCrossOpacity * p * fade(y, h);
        if (opacity <= 0) continue;
        painter.setPen(QPen(accentAt(opacity), 1));
        painter.drawLine(QPointF(0.5 * w - w * p * p, y), QPointF(0.5 * w + w * p * p, y));
    }
}

}  // namespace qv::app::pages
