#include "app/kit/SearchField.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include "app/design/Colors.h"
#include "app/design/FocusRing.h"
#include "app/design/Fonts.h"
#include "app/design/Icons.h"
#include "app/design/Palette.h"
#include "app/design/Spacing.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/KitButtons.h"
#include "app/kit/SegmentedModel.h"

namespace qv::design {

namespace {
using namespace qv::design;

constexpr int kGlow = 3;  // room around the field for the focus glow
constexpr int kSearchFieldHeight = 40;
constexpr int kSearchFieldPadding = 12;
constexpr int kGap = design::spacing::kSmall;
constexpr int kFocusMotionMs = 140;
constexpr qreal kClearSymbol = 13;

QColor mix(const QColor& a, const QColor& b, qreal t) {
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}
}  // namespace

SearchField::SearchField(const QString& placeholder, QWidget* parent)
    : QWidget(parent), edit_(new QLineEdit(this)), clear_(new QToolButton(this)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kGlow + kSearchFieldPadding, kGlow, kGlow + kSearchFieldPadding, kGlow);
    row->setSpacing(kGap);
    row->addWidget(edit_, 1);
    row->addWidget(clear_);

    edit_->setPlaceholderText(placeholder);
    edit_->setFrame(false);
    edit_->setAttribute(Qt::WA_MacShowFocusRect, false);
    FocusRing::setDrawsOwnFocus(edit_);  // the field's own frame shows the focus
    edit_->installEventFilter(this);
    clear_->setAutoRaise(true);
    clear_->setCursor(Qt::ArrowCursor);
    clear_->setFocusPolicy(Qt::NoFocus);  // clearing leaves focus where it was
    clear_->setToolTip(tr("Clear"));
    clear_->hide();

    connect(edit_, &QLineEdit::textEdited, this, [this](const QString& text) {
        clear_->setVisible(!text.isEmpty());
        emit textWritten(text);
    });
    connect(clear_, &QToolButton::clicked, this, [this] {
        edit_->clear();
        clear_->hide();
        emit textWritten(QString());
    });

    focusMotion_.setDuration(kFocusMotionMs);
    focusMotion_.setEasingCurve(QEasingCurve::OutCubic);
    connect(&focusMotion_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    focusMotion_.setStartValue(0.0);
    focusMotion_.setEndValue(0.0);

    restyle();
    connect(&AppearancePreference::instance(), &AppearancePreference::changed, this, &SearchField::restyle);
    repaintOnAppearanceChange(this);
}

void SearchField::setText(const QString& text) {
    if (edit_->text() != text) edit_->setText(text);
    clear_->setVisible(!text.isEmpty());
}

void SearchField::restyle() {
    edit_->setFont(themedFont(FontDesign::Default, design::type::kInput, QFont::Normal));
    // A styled field keeps the palette it was first polished with; the rule is
    // taken off while the new inks go in, so a changed appearance reaches the text.
    edit_->setStyleSheet(QString());
    QPalette palette = edit_->palette();
    palette.setColor(QPalette::Text, titleInk());
    palette.setColor(QPalette::PlaceholderText, mutedInk());
    palette.setColor(QPalette::Base, Qt::transparent);
    edit_->setPalette(palette);
    edit_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; }"));
    const int side = static_cast<int>(Icons::sideForFontSize(kClearSymbol));
    clear_->setIcon(Icons::icon(QStringLiteral("xmark.circle.fill"), design::mutedInk()));
    clear_->setIconSize(QSize(side, side));
    clear_->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; padding: 0; }"));
}

QSize SearchField::sizeHint() const { return {240 + 2 * kGlow, kSearchFieldHeight + 2 * kGlow}; }
QSize SearchField::minimumSizeHint() const { return {80 + 2 * kGlow, kSearchFieldHeight + 2 * kGlow}; }

bool SearchField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_) {
        if (event->type() == QEvent::FocusIn) setFocused(true);
        if (event->type() == QEvent::FocusOut) setFocused(false);
    }
    return QWidget::eventFilter(watched, event);
}

void SearchField::setFocused(bool focused) {
    if (focused_ == focused) return;
    focused_ = focused;
    const qreal now = focusMotion_.currentValue().toReal();
    focusMotion_.stop();
    focusMotion_.setStartValue(now);
    focusMotion_.setEndValue(focused ? 1.0 : 0.0);
    focusMotion_.start();
}

void SearchField::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal radius = frameRadius(currentAppearance());
    const qreal t = focusMotion_.currentValue().toReal();
    const QRectF field = QRectF(rect()).adjusted(kGlow, kGlow, -kGlow, -kGlow);

    if (t > 0) {
        QColor glow = accentTile();
        glow.setAlphaF(glow.alphaF() * t);
        QPainterPath halo;
        halo.addRoundedRect(field.adjusted(-kGlow, -kGlow, kGlow, kGlow), radius + kGlow, radius + kGlow);
        painter.fillPath(halo, glow);
    }
    QPainterPath shape;
    shape.addRoundedRect(field, radius, radius);
    painter.fillPath(shape, QColor(cardFill()));
    QPainterPath inner;
    inner.addRoundedRect(field.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);
    painter.setPen(QPen(mix(kitBorder(), accent(), t), 1));
    painter.drawPath(inner);
}

}  // namespace qv::design
