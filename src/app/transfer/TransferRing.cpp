#include "app/transfer/TransferRing.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "app/design/Icons.h"
#include "app/design/Tokens.h"
#include "app/design/TransferColors.h"
#include "app/transfer/TransferMotion.h"

namespace qv::app::pages::transfer {
namespace {

namespace ringsize = qv::design::transfer::size;
namespace ringtone = qv::design::transfer;

constexpr int kRingFrameMs = 16;

double secondsOf(const QElapsedTimer& clock) { return clock.isValid() ? double(clock.elapsed()) / 1000 : 0; }

}  // namespace

TransferRing::TransferRing(qreal size, qreal line, QWidget* parent)
    : QWidget(parent), size_(size), line_(line), gate_(this), ambient_(this) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    frames_.setInterval(kRingFrameMs);
    connect(&frames_, &QTimer::timeout, this, &TransferRing::step);
    connect(&gate_, &design::MotionGate::liveChanged, this, &TransferRing::follow);
    connect(&ambient_, &design::AmbientHold::runningChanged, this, &TransferRing::follow);
    ambient_.setWanted(true);
}

// The gate and the hold report while the widget is torn down: nothing may reach the timers then.
TransferRing::~TransferRing() {
    disconnect(&gate_, nullptr, this, nullptr);
    disconnect(&ambient_, nullptr, this, nullptr);
}

bool TransferRing::orbitTurning() const { return ambient_.running() && !done_ && !failed_; }

void TransferRing::show(double progress, const QString& glyph, bool done, bool failed) {
    const double next = std::isnan(progress) ? 0 : std::clamp(progress, 0.0, 1.0);
    const bool finishing = done && !done_;
    const QString before = symbol();
    if (next != progress_) {
        if (gate_.live() && seen_) {
            from_ = shown_;
            glideClock_.start();
        } else {
            shown_ = next;
            glideClock_.invalidate();
        }
        ambient_.renew();
    }
    progress_ = next;
    glyph_ = glyph;
    done_ = done;
    failed_ = failed;
    ambient_.setWanted(!done_ && !failed_);
    if (symbol() != before && seen_ && gate_.live()) {
        oldSymbol_ = before;
        swapClock_.start();
    }
    if (finishing && seen_) startBurst(0);
    setAccessibleName(accessibleText());
    follow();
    update();
}

QString TransferRing::symbol() const {
    return done_ ? QStringLiteral("checkmark") : failed_ ? QStringLiteral("exclamationmark.triangle.fill") : glyph_;
}

void TransferRing::settle() {
    glideClock_.invalidate();
    burstClock_.invalidate();
    swapClock_.invalidate();
    shown_ = progress_;
    follow();
    update();
}

void TransferRing::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (seen_) return;
    seen_ = true;
    // A ring that comes on screen finished bursts once, a moment later.
    if (done_) startBurst(motion::kBurstDelaySeconds);
}

void TransferRing::startBurst(double delay) {
    // A fade that settles by itself: it plays under gentle motion too, but only
    // where someone can see it (the page on screen, the window active).
    if (!isVisible() || !design::pageActive(this) || !design::Environment::sceneActive()) {
        burstClock_.invalidate();
        return;
    }
    burstDelay_ = delay;
    burstClock_.start();
    follow();
}

void TransferRing::follow() {
    const bool turning = orbitTurning();
    if (turning && !orbitClock_.isValid()) {
        orbitClock_.start();
    } else if (!turning && orbitClock_.isValid()) {
        orbitBase_ = orbitAngle_;
        orbitClock_.invalidate();
    }
    if (!gate_.live() && (glideClock_.isValid() || swapClock_.isValid())) {
        glideClock_.invalidate();
        swapClock_.invalidate();
        shown_ = progress_;
        update();
    }
    // The burst settles by itself; it is skipped only while nothing is on screen.
    if (!isVisible() && burstClock_.isValid()) burstClock_.invalidate();
    const bool running = turning || glideClock_.isValid() || burstClock_.isValid() || swapClock_.isValid();
    if (running && !frames_.isActive())
        frames_.start();
    else if (!running)
        frames_.stop();
}

void TransferRing::step() {
    if (orbitClock_.isValid()) orbitAngle_ = std::fmod(orbitBase_ + motion::orbitAngle(secondsOf(orbitClock_)), 360.0);
    if (glideClock_.isValid()) {
        const double seconds = secondsOf(glideClock_);
        shown_ = motion::progressAt(from_, progress_, seconds);
        if (seconds >= motion::kProgressSeconds) {
            shown_ = progress_;
            glideClock_.invalidate();
        }
    }
    if (burstClock_.isValid() && secondsOf(burstClock_) - burstDelay_ >= motion::kBurstSeconds)
        burstClock_.invalidate();
    if (swapClock_.isValid() && secondsOf(swapClock_) >= motion::kReplaceSeconds) swapClock_.invalidate();
    follow();
    update();
}

QString TransferRing::accessibleText() const {
    if (done_) return QStringLiteral("Finished");
    if (failed_) return QStringLiteral("Stopped");
    return QString::number(int(std::floor(progress_ * 100))) + QStringLiteral(" percent");
}

// Room for the orbit and for the burst at its widest.
QSize TransferRing::sizeHint() const {
    const int side = int(std::ceil(std::max(size_ + 34, size_ * motion::burstFrame(motion::kBurstSeconds).scale + 6)));
    return {side, side};
}

void TransferRing::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    const QRectF circle(centre.x() - size_ / 2, centre.y() - size_ / 2, size_, size_);
    const QColor arcColor = failed_ && !done_ ? QColor(ringtone::paletteRed()) : QColor(ringtone::accent());

    if (!done_ && !failed_) {
        painter.save();
        painter.translate(centre);
        painter.rotate(orbitAngle_);
        QPen orbit(QColor(ringtone::faintLine()), 1, Qt::CustomDashLine, Qt::FlatCap);
        orbit.setDashPattern({2, 7});
        painter.setPen(orbit);
        painter.setBrush(Qt::NoBrush);
        const qreal radius = size_ / 2 + 14;
        painter.drawEllipse(QPointF(0, 0), radius, radius);
        painter.restore();
    }
    painter.setPen(QPen(QColor(ringtone::track()), line_, Qt::SolidLine, Qt::FlatCap));
    painter.drawEllipse(circle);

    const double shown = done_ ? 1.0 : shown_;
    if (shown >= 0.01) {
        QConicalGradient gradient(centre, 90);
        QColor faint = arcColor;
        faint.setAlphaF(0.45);
        const double span = std::max(shown, 0.05);
        gradient.setColorAt(0, arcColor);
        gradient.setColorAt(1 - span, faint);
        gradient.setColorAt(1, arcColor);
        painter.setPen(QPen(QBrush(gradient), line_, Qt::SolidLine, Qt::RoundCap));
        painter.drawArc(circle, 90 * 16, -int(std::round(shown * 360 * 16)));
        if (!done_ && !failed_) {
            const double angle = (shown * 360 - 90) * M_PI / 180;
            const QPointF head(centre.x() + std::cos(angle) * size_ / 2, centre.y() + std::sin(angle) * size_ / 2);
            QColor glow = arcColor;
            glow.setAlphaF(0.25);
            painter.setPen(Qt::NoPen);
            painter.setBrush(glow);
            painter.drawEllipse(head, (line_ + 5) / 2 + 3, (line_ + 5) / 2 + 3);
            painter.setBrush(arcColor);
            painter.drawEllipse(head, (line_ + 5) / 2, (line_ + 5) / 2);
        }
    }
    double burstSeconds = 0;
    if (done_) {
        // Before the burst the ring sits on the track at 0.8; after it, it is gone.
        const auto frame = burstClock_.isValid() ? motion::burstFrame(secondsOf(burstClock_) - burstDelay_)
                           : seen_               ? motion::BurstFrame{1.35, 0}
                                                 : motion::burstFrame(-1);
        burstSeconds = burstClock_.isValid() ? secondsOf(burstClock_) - burstDelay_ : 0;
        if (frame.opacity > 0) {
            QColor burst = ringtone::accent();
            burst.setAlphaF(frame.opacity);
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(burst, 3));
            const qreal radius = size_ / 2 * frame.scale;
            painter.drawEllipse(centre, radius, radius);
        }
    }

    // The centre: the symbol, and the percentage while the run is under way.
    const QString symbol = this->symbol();
    const QColor symbolColor = done_     ? QColor(ringtone::accent())
                               : failed_ ? QColor(ringtone::paletteRed())
                                         : QColor(ringtone::secondaryText());
    const qreal symbolSide = design::Icons::sideForFontSize(done_ ? ringsize::kDoneGlyph : ringsize::kGlyph) *
                             (done_ ? motion::bounceScale(burstSeconds) : 1.0);
    // A new symbol replaces the old one: the old shrinks away, the new grows in.
    const auto swap =
        swapClock_.isValid() ? motion::replaceFrame(secondsOf(swapClock_)) : motion::ReplaceFrame{0, 0, 1, 1};
    const auto paintSymbol = [&](QPointF middle) {
        const auto one = [&](const QString& name, qreal side, double scale, double opacity, const QColor& colour) {
            if (opacity <= 0 || name.isEmpty()) return;
            const qreal s = side * scale;
            painter.save();
            painter.setOpacity(opacity);
            design::Icons::paint(painter, QRectF(middle.x() - s / 2, middle.y() - s / 2, s, s), name, colour);
            painter.restore();
        };
        one(oldSymbol_, design::Icons::sideForFontSize(ringsize::kGlyph), swap.outgoingScale, swap.outgoingOpacity,
            QColor(ringtone::secondaryText()));
        one(symbol, symbolSide, swap.incomingScale, swap.incomingOpacity, symbolColor);
    };
    if (done_ || failed_) {
        paintSymbol(centre);
        return;
    }
    const QFont number = design::displayFont(ringsize::kFigure, QFont::DemiBold);
    const QFont percent = design::displayFont(ringsize::kHeadline, QFont::DemiBold);
    // The percentage counts along with the arc.
    const QString digits = QString::number(int(std::floor(shown_ * 100)));
    const QFontMetricsF numberMetrics(number), percentMetrics(percent);
    const qreal textWidth = numberMetrics.horizontalAdvance(digits) + percentMetrics.horizontalAdvance("%");
    const qreal blockHeight = symbolSide + 4 + numberMetrics.height();
    const qreal top = centre.y() - blockHeight / 2;
    paintSymbol(QPointF(centre.x(), top + symbolSide / 2));
    const qreal baseline = top + symbolSide + 4 + numberMetrics.ascent();
    const qreal left = centre.x() - textWidth / 2;
    painter.setFont(number);
    painter.setPen(QColor(ringtone::primaryText()));
    painter.drawText(QPointF(left, baseline), digits);
    painter.setFont(percent);
    painter.setPen(QColor(ringtone::mutedText()));
    painter.drawText(QPointF(left + numberMetrics.horizontalAdvance(digits), baseline), QStringLiteral("%"));
}

}  // namespace qv::app::pages::transfer
