#include "app/kit/TextWell.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "app/design/FocusRing.h"
#include "app/design/Fonts.h"
#include "app/design/Motion.h"
#include "app/design/Palette.h"
#include "app/design/SystemPrefs.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/KitButtons.h"

namespace qv::design {

namespace {
constexpr int kSpacing = 8;
constexpr int kRingMs = 120;
constexpr qreal kRestingLine = 1.0;
constexpr qreal kFocusedLine = 1.5;
constexpr double kSelectionOpacity = 0.35;

QPainterPath roundedInside(const QRectF& rect, qreal radius, qreal lineWidth) {
    QPainterPath path;
    const qreal inset = lineWidth / 2;
    path.addRoundedRect(rect.adjusted(inset, inset, -inset, -inset), radius - inset, radius - inset);
    return path;
}
}  // namespace

TextWell::TextWell(QLineEdit* edit, QWidget* trailing, int height, QWidget* parent) : QWidget(parent), edit_(edit) {
    setFixedHeight(height);
    setCursor(Qt::IBeamCursor);
    auto* row = new QHBoxLayout(this);
    // A trailing control's frame may reach into the padding on its side.
    row->setContentsMargins(kPadding, 0, trailing ? 0 : kPadding, 0);
    row->setSpacing(kSpacing);
    row->addWidget(edit, 1);
    if (trailing) row->addWidget(trailing);
    edit->setFrame(false);
    edit->setAttribute(Qt::WA_MacShowFocusRect, false);
    FocusRing::setDrawsOwnFocus(edit);  // the well's ring shows it
    edit->installEventFilter(this);
    ring_.setDuration(kRingMs);
    ring_.setEasingCurve(QEasingCurve::OutCubic);
    ring_.setStartValue(0.0);
    ring_.setEndValue(1.0);
    connect(&ring_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    restyleEdit();
    connect(&AppearancePreference::instance(), &AppearancePreference::changed, this, [this] { restyleEdit(); });
    connect(&SystemPrefs::instance(), &SystemPrefs::darkSchemeChanged, this, [this] { restyleEdit(); });
    repaintOnAppearanceChange(this);
}

bool TextWell::ringFocused() const { return edit_->hasFocus(); }

void TextWell::restyleEdit() {
    QPalette palette = edit_->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, titleInk());
    palette.setColor(QPalette::PlaceholderText, mutedInk());
    palette.setColor(QPalette::Highlight, accent(kSelectionOpacity));
    palette.setColor(QPalette::HighlightedText, titleInk());
    edit_->setPalette(palette);
}

bool TextWell::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        ring_.stop();
        ring_.setDirection(event->type() == QEvent::FocusIn ? QAbstractAnimation::Forward
                                                            : QAbstractAnimation::Backward);
        ring_.start();
    }
    return QWidget::eventFilter(watched, event);
}

void TextWell::mousePressEvent(QMouseEvent* event) {
    edit_->setFocus(Qt::MouseFocusReason);
    event->accept();
}

void TextWell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    const qreal r = controlRadius(currentAppearance());
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(wellFill()));
    painter.drawRoundedRect(box, r, r);

    // The animation's value rests at its last end; the focus decides which.
    const qreal progress =
        ring_.state() == QAbstractAnimation::Running ? ring_.currentValue().toReal() : (ringFocused() ? 1.0 : 0.0);
    const qreal line = kRestingLine + (kFocusedLine - kRestingLine) * progress;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(motion::mix(accent(), divider(), progress), line));
    painter.drawPath(roundedInside(box, r, line));
}

}  // namespace qv::design
