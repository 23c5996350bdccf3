#include "app/design/ToggleStyle.h"

#include <QEvent>
#include <QPainter>
#include <cmath>

#include "app/design/Colors.h"
#include "app/design/FocusRing.h"
#include "app/design/Fonts.h"
#include "app/design/Motion.h"
#include "app/design/Palette.h"
#include "app/design/SystemPrefs.h"
#include "app/design/TextStyles.h"

namespace qv::design {
namespace {
constexpr qreal kLabelSpacing = 8;
constexpr qreal kLabelSize = 13;
const QColor kKnobShadow(0, 0, 0, 64);  // black at 0.25
constexpr qreal kKnobShadowDrop = 1;

QColor blend(const QColor& from, const QColor& to, double t) { return motion::mix(to, from, t); }
}  // namespace

QColor QuorvelToggleStyle::trackColor(bool on, Appearance appearance, Scheme scheme) {
    const Color color = on ? themedColor(appearance, "#141414", dynamicColor("#0a0a09", "#fafaf8"))
                           : themedColor(appearance, "#e0dac8", dynamicColor("#e4e3dd", "#292826"));
    return color.resolve(scheme);
}

QColor QuorvelToggleStyle::knobColor(bool on, Appearance appearance, Scheme scheme) {
    if (on && scheme == Scheme::Dark) {
        return themedColor(appearance, "#f2eee3", dynamicColor("#f6f6f3", "#0a0a0a")).resolve(scheme);
    }
    return Qt::white;
}

void QuorvelToggleStyle::paintSwitch(QPainter& painter, const QRectF& track, double position, bool on,
                                     Appearance appearance, Scheme scheme) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QColor off = trackColor(false, appearance, scheme);
    const QColor onColor = trackColor(true, appearance, scheme);
    painter.setBrush(blend(off, onColor, position));
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);

    const qreal travel = track.width() - 2 * kKnobInset - kKnob;
    const QRectF knob(track.left() + kKnobInset + travel * position, track.center().y() - kKnob / 2, kKnob, kKnob);
    painter.setBrush(kKnobShadow);
    painter.drawEllipse(knob.translated(0, kKnobShadowDrop));
    painter.setBrush(knobColor(on, appearance, scheme));
    painter.drawEllipse(knob);
    painter.restore();
}

QuorvelToggle::QuorvelToggle(const QString& label, bool showsLabel, QWidget* parent)
    : QAbstractButton(parent), showsLabel_(showsLabel) {
    setCheckable(true);
    setText(label);
    FocusRing::setRadius(this, -1);
    setAccessibleName(label);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(showsLabel ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    slide_.setDuration(
        static_cast<int>(std::ceil(motion::springSettleSeconds(QuorvelToggleStyle::kSpringResponse) * 1000)));
    slide_.setStartValue(0.0);
    slide_.setEndValue(1.0);
    connect(&slide_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        const double t = value.toDouble() * slide_.duration() / 1000.0;
        const double p = motion::springProgress(t, QuorvelToggleStyle::kSpringResponse);
        position_ = from_ + (target_ - from_) * p;
        update();
    });
    connect(this, &QAbstractButton::toggled, this, &QuorvelToggle::animateTo);
    repaintOnAppearanceChange(this);
}

void QuorvelToggle::checkStateSet() {
    QAbstractButton::checkStateSet();
    animateTo(isChecked());
}

void QuorvelToggle::animateTo(bool on) {
    // Already on its way there (a value set from code also reports "toggled").
    if (target_ == (on ? 1 : 0) && (slide_.state() == QAbstractAnimation::Running || position_ == target_)) return;
    slide_.stop();
    target_ = on ? 1 : 0;
    if (SystemPrefs::instance().reduceMotion() || !isVisible()) {
        position_ = target_;
        update();
        return;
    }
    // From where the knob is, so a quick second click turns it back smoothly.
    from_ = position_;
    slide_.start();
}

void QuorvelToggle::changeEvent(QEvent* event) {
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) updateGeometry();
}

void QuorvelToggle::hideEvent(QHideEvent* event) {
    QAbstractButton::hideEvent(event);
    if (slide_.state() == QAbstractAnimation::Running) {
        slide_.stop();
        position_ = target_;
    }
}

QRectF QuorvelToggle::trackRect() const {
    const QSizeF size = QuorvelToggleStyle::kTrack;
    return QRectF(width() - size.width(), (height() - size.height()) / 2, size.width(), size.height());
}

QSize QuorvelToggle::sizeHint() const {
    const int trackWidth = static_cast<int>(QuorvelToggleStyle::kTrack.width());
    const int height = static_cast<int>(QuorvelToggleStyle::kMinimumHeight);
    if (!showsLabel_) return {trackWidth, height};
    const QFontMetrics metrics(themedFont(FontDesign::Default, kLabelSize, QFont::Normal));
    return {metrics.horizontalAdvance(text()) + static_cast<int>(kLabelSpacing) + trackWidth, height};
}

void QuorvelToggle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const Appearance appearance = currentAppearance();
    const Scheme scheme = schemeFor(appearance);
    if (showsLabel_ && !text().isEmpty()) {
        painter.setFont(themedFont(appearance, FontDesign::Default, kLabelSize, QFont::Normal));
        painter.setPen(titleInk().resolve(scheme));
        const QRectF labelRect(0, 0, trackRect().left() - kLabelSpacing, height());
        painter.drawText(labelRect, Qt::AlignVCenter | Qt::AlignLeading | Qt::TextSingleLine, text());
    }
    // While the knob slides it is drawn in the colour of the state it leaves
    // until halfway, so the knob does not flash in the dark scheme.
    const bool knobOn = slide_.state() == QAbstractAnimation::Running ? (position_ >= 0.5) : isChecked();
    QuorvelToggleStyle::paintSwitch(painter, trackRect(), position_, knobOn, appearance, scheme);
}

}  // namespace qv::design
