#include "app/design/ValueFlash.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "app/design/Environment.h"
#include "app/design/Palette.h"
#include "app/design/SystemPrefs.h"

namespace qv::design {
namespace {
constexpr int kGlowSteps = 6;
// Room for the enlarged text and its glow.
constexpr int kMargin = 4;
}  // namespace

ValueFlash::ValueFlash(std::function<TextStyle()> style, std::function<Color()> resting, QPointF anchor, bool onAccent,
                       QWidget* parent)
    : QWidget(parent), style_(std::move(style)), resting_(std::move(resting)), anchor_(anchor), onAccent_(onAccent) {
    setAttribute(Qt::WA_TranslucentBackground);
    timer_.setInterval(motion::kFrameMs);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (progress() <= 0) timer_.stop();
        update();
    });
    connect(&Environment::instance(), &Environment::flashScopeChanged, this, [this](QWidget* page) {
        if (page == this || page->isAncestorOf(this)) take();
    });
    repaintOnAppearanceChange(this);
    roll_.setStartValue(0.0);
    roll_.setEndValue(1.0);
    roll_.setEasingCurve(QEasingCurve::OutCubic);
    connect(&roll_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        rolled_ = value.toDouble();
        update();
    });
}

void ValueFlash::setValue(const QString& value) {
    const bool changed = value != value_;
    const double seconds = motion::animatedSeconds(rollSeconds_, SystemPrefs::instance().reduceMotion());
    if (changed && seconds > 0 && !value_.isEmpty() && isVisible()) {
        previous_ = value_;
        roll_.stop();
        roll_.setDuration(int(std::lround(seconds * 1000)));
        rolled_ = 0;
        roll_.start();
    } else if (changed) {
        roll_.stop();
        rolled_ = 1;
    }
    value_ = value;
    take();
    if (changed) updateGeometry();
    update();
}

void ValueFlash::take() {
    if (gate_.take(flashScope(this), value_, SystemPrefs::instance().reduceMotion()) && isVisible()) {
        // A flash during a flash starts again from full strength.
        clock_.start();
        timer_.start();
    }
}

double ValueFlash::progress() const {
    if (!timer_.isActive() || !clock_.isValid()) return 0;
    return motion::flashProgress(static_cast<double>(clock_.elapsed()) / 1000.0);
}

ValueFlash::Look ValueFlash::look(double t, const QColor& resting, const QColor& accent, bool onAccent) {
    if (onAccent) {
        QColor glow(Qt::white);
        glow.setAlphaF(static_cast<float>(kGlowOpacity * t));
        return {resting, glow, kGlowRadius * t, 1 + kAccentGrowth * t};
    }
    return {motion::mix(accent, resting, t), Qt::transparent, kGlowRadius * t, 1 + kGrowth * t};
}

QSize ValueFlash::sizeHint() const {
    const TextStyle style = style_ ? style_() : TextStyle{font()};
    const QFontMetrics metrics(style.spacedFont());
    const QSize text(metrics.horizontalAdvance(style.apply(value_)), metrics.height());
    // Room for the largest flash on every side, whatever the anchor.
    const double growth = onAccent_ ? kAccentGrowth : kGrowth;
    const int marginX = kMargin + static_cast<int>(std::ceil(text.width() * growth));
    const int marginY = kMargin + static_cast<int>(std::ceil(text.height() * growth));
    return text + QSize(2 * marginX, 2 * marginY);
}

void ValueFlash::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    updateGeometry();
}

void ValueFlash::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    timer_.stop();
}

void ValueFlash::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const TextStyle style = style_ ? style_() : TextStyle{font()};
    const QColor resting = resting_ ? QColor(resting_()) : QColor(onAccent_ ? onAccentInk() : titleInk());
    const Look now = look(progress(), resting, accent(), onAccent_);
    const QString text = style.apply(value_);
    const QFont font = style.spacedFont();
    const double growth = onAccent_ ? kAccentGrowth : kGrowth;
    const QFontMetricsF textMetrics(style.spacedFont());
    const qreal marginX = kMargin + std::ceil(textMetrics.horizontalAdvance(style.apply(value_)) * growth);
    const qreal marginY = kMargin + std::ceil(textMetrics.height() * growth);
    const QRectF box = QRectF(rect()).adjusted(marginX, marginY, -marginX, -marginY);
    const QPointF pivot(box.left() + box.width() * anchor_.x(), box.top() + box.height() * anchor_.y());

    painter.translate(pivot);
    painter.scale(now.scale, now.scale);
    painter.translate(-pivot);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const QPointF baseline(box.left(), box.top() + (box.height() - metrics.height()) / 2 + metrics.ascent());

    if (now.glow.alpha() > 0 && now.glowRadius > 0.5) {
        // A soft glow: the text's outline widened in a few faint rings.
        QPainterPath outline;
        outline.addText(baseline, font, text);
        QColor ring = now.glow;
        ring.setAlphaF(now.glow.alphaF() / kGlowSteps);
        for (int step = kGlowSteps; step >= 1; --step) {
            painter.setPen(QPen(ring, now.glowRadius * step / kGlowSteps, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(outline);
        }
    }
    if (rolled_ < 1) {
        // The old text leaves upwards as the new one comes up from below.
        painter.setClipRect(rect());
        const qreal travel = metrics.height();
        QColor leaving = now.text;
        leaving.setAlphaF(leaving.alphaF() * float(1 - rolled_));
        painter.setPen(leaving);
        painter.drawText(baseline - QPointF(0, travel * rolled_), style.apply(previous_));
        QColor coming = now.text;
        coming.setAlphaF(coming.alphaF() * float(rolled_));
        painter.setPen(coming);
        painter.drawText(baseline + QPointF(0, travel * (1 - rolled_)), text);
        return;
    }
    painter.setPen(now.text);
    painter.drawText(baseline, text);
}

}  // namespace qv::design
