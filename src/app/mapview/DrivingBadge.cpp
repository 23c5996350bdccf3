#include "app/mapview/DrivingBadge.h"

#include <QPaintEvent>
#include <QPainter>

#include "app/design/Environment.h"
#include "app/design/Fonts.h"
#include "app/design/Palette.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"

namespace qv::design {

namespace {
constexpr qreal kDot = 6;
constexpr qreal kGap = 7;
const QString kWords = QStringLiteral("DRIVING NOW");
}  // namespace

DrivingBadge::DrivingBadge(QWidget* parent) : QWidget(parent), motion_(new AmbientHold(this, this)) {
    setObjectName(QStringLiteral("qv.liveDrive.badge"));
    setAccessibleName(QStringLiteral("Driving now"));
    // Full, dim, full: one breath out and back in.
    pulse_.curve().setStartValue(1.0);
    pulse_.curve().setKeyValueAt(0.5, kDimOpacity);
    pulse_.curve().setEndValue(1.0);
    pulse_.curve().setDuration(2 * kHalfPulseMs);
    pulse_.curve().setEasingCurve(QEasingCurve::InOutSine);
    pulse_.setVisibleStep((1 - kDimOpacity) / kVisibleSteps);
    connect(&pulse_, &PulseLoop::valueChanged, this, [this](double value) {
        dotOpacity_ = value;
        update(dotRect().toAlignedRect());
    });
    connect(motion_, &AmbientHold::runningChanged, this, &DrivingBadge::setLive);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The words are laid out once per appearance, not on each breath's frame.
    words_.setTextFormat(Qt::PlainText);
    words_.setPerformanceHint(QStaticText::AggressiveCaching);
    restyleOnAppearanceChange(this, [this] {
        words_.setText(kWords);
        words_.prepare(QTransform(), face());
        updateGeometry();
    });
}

void DrivingBadge::renew() { motion_->renew(); }

void DrivingBadge::setLive(bool live) {
    if (live) {
        pulse_.start();
        return;
    }
    pulse_.stop();
    dotOpacity_ = 1;
    update(dotRect().toAlignedRect());
}

QRectF DrivingBadge::dotRect() const { return {0, (height() - kDot) / 2.0, kDot, kDot}; }

QFont DrivingBadge::face() const { return themedFont(FontDesign::Default, type::kSectionLabel, QFont::DemiBold); }

QSize DrivingBadge::sizeHint() const {
    const QFontMetricsF metrics(face());
    return QSizeF(kDot + kGap + metrics.horizontalAdvance(kWords) + 1, metrics.height()).toSize();
}

QRectF DrivingBadge::wordsRect() const { return {kDot + kGap, 0, width() - kDot - kGap, double(height())}; }

void DrivingBadge::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = accent().resolved();
    QColor dot = ink;
    dot.setAlphaF(dot.alphaF() * dotOpacity_);
    painter.setPen(Qt::NoPen);
    painter.setBrush(dot);
    painter.drawEllipse(dotRect());
    // A breath's frame repaints the dot alone.
    const QRectF words = wordsRect();
    if (!event->rect().intersects(words.toAlignedRect())) return;
    painter.setFont(face());
    painter.setPen(ink);
    painter.drawStaticText(QPointF(words.left(), words.top() + (words.height() - words_.size().height()) / 2), words_);
}

}  // namespace qv::design
