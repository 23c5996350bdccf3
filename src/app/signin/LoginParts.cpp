#include "app/signin/LoginParts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "app/design/FocusRing.h"
#include "app/design/Fonts.h"
#include "app/design/Icons.h"
#include "app/design/Motion.h"
#include "app/design/SystemPrefs.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/TextWell.h"
#include "app/signin/LoginStyle.h"

namespace qv::app::pages {

using design::FontDesign;
using design::StyledLabel;
using design::TextStyle;
using design::themedFont;

namespace {

constexpr int kWellHeight = 50;
constexpr int kLabelGap = 6;
constexpr int kToneMs = 150;
constexpr int kLookMs = 150;
constexpr int kSpinMs = 80;
constexpr qreal kLinkRingRadius = 4;

StyledLabel::StyleSource textStyle(qreal size, QFont::Weight weight) {
    return [size, weight] { return TextStyle{themedFont(FontDesign::Default, size, weight)}; };
}

QPainterPath roundedInside(const QRectF& rect, qreal radius, qreal lineWidth) {
    QPainterPath path;
    const qreal inset = lineWidth / 2;
    path.addRoundedRect(rect.adjusted(inset, inset, -inset, -inset), radius - inset, radius - inset);
    return path;
}

QColor blend(const QColor& from, const QColor& to, qreal t) {
    return QColor::fromRgbF(
        from.redF() + (to.redF() - from.redF()) * t, from.greenF() + (to.greenF() - from.greenF()) * t,
        from.blueF() + (to.blueF() - from.blueF()) * t, from.alphaF() + (to.alphaF() - from.alphaF()) * t);
}

void followAppearance(QWidget* widget, std::function<void()> restyle) {
    QObject::connect(&design::AppearancePreference::instance(), &design::AppearancePreference::changed, widget,
                     restyle);
    QObject::connect(&design::SystemPrefs::instance(), &design::SystemPrefs::darkSchemeChanged, widget, restyle);
}

}  // namespace

// ---- field block -------------------------------------------------------------

FieldBlock::FieldBlock(Field field, const QString& label, const QString& hint, QWidget* trailing, QWidget* parent)
    : QWidget(parent), field_(field), edit_(new QLineEdit) {
    setObjectName("block-" + fieldCaseName(field));
    edit_->setObjectName("login-" + fieldCaseName(field));
    edit_->setAccessibleName(label);
    well_ = new design::TextWell(edit_, trailing, kWellHeight);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* labelRow = new QHBoxLayout;
    labelRow->setSpacing(6);
    label_ = new StyledLabel(label, textStyle(design::type::kBody, QFont::Medium), style::label);
    labelRow->addWidget(label_);
    if (!hint.isEmpty())
        labelRow->addWidget(new StyledLabel(hint, textStyle(design::type::kCallout, QFont::Normal), style::muted));
    labelRow->addStretch(1);
    column->addLayout(labelRow);
    column->addSpacing(kLabelGap);
    column->addWidget(well_);

    restyleEdit();
    followAppearance(this, [this] { restyleEdit(); });
}

void FieldBlock::setLabel(const QString& label) {
    label_->setSourceText(label);
    edit_->setAccessibleName(label);
}

QString FieldBlock::labelText() const { return label_->sourceText(); }

void FieldBlock::addBelow(QWidget* row) { static_cast<QVBoxLayout*>(layout())->addWidget(row); }

void FieldBlock::restyleEdit() {
    edit_->setFont(themedFont(FontDesign::Default, design::type::kLargeInput, QFont::Normal));
}

// ---- reveal ----------------------------------------------------------------

RevealButton::RevealButton(QWidget* parent) : QAbstractButton(parent) {
    setObjectName("login-reveal");
    setFixedSize(44, 44);
    setCursor(Qt::ArrowCursor);
    setFocusPolicy(Qt::NoFocus);  // a click must not take the focus from the field
    setRevealed(false);
    design::repaintOnAppearanceChange(this);
}

void RevealButton::setRevealed(bool revealed) {
    revealed_ = revealed;
    setAccessibleName(revealed ? "Hide password" : "Show password");
    update();
}

void RevealButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = design::Icons::sideForFontSize(15);
    const QRectF box(QPointF(0, 0), QSizeF(side, side));
    design::Icons::paint(painter, box.translated(rect().center() - box.center()), revealed_ ? "eye.slash" : "eye",
                         style::grey());
}

// ---- hint row --------------------------------------------------------------

HintRow::HintRow(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(5);
    icon_ = new design::SymbolView("circle", 12, [this] { return color(); });
    text_ = new StyledLabel({}, textStyle(design::type::kCallout, QFont::Normal),
                            [this] { return design::Color(color()); });
    row->addWidget(icon_);
    row->addWidget(text_);
    row->addStretch(1);
    tone_.setDuration(kToneMs);
    tone_.setEasingCurve(QEasingCurve::OutCubic);
    tone_.setStartValue(0.0);
    tone_.setEndValue(1.0);
    connect(&tone_, &QVariantAnimation::valueChanged, this, [this] {
        text_->restyle();
        icon_->update();
    });
}

QColor HintRow::color() const {
    const qreal green =
        tone_.state() == QAbstractAnimation::Running ? tone_.currentValue().toReal() : (met_ ? 1.0 : 0.0);
    return design::motion::mix(style::good(), style::grey(), green);
}

void HintRow::setHint(const QString& text, bool met) {
    const bool turned = met != met_;
    met_ = met;
    icon_->setSymbol(met ? "checkmark.circle.fill" : "circle");
    text_->setSourceText(text);
    if (turned && isVisible() && !design::SystemPrefs::instance().reduceMotion()) {
        tone_.stop();
        tone_.setDirection(met ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
        tone_.start();
    } else if (turned) {
        tone_.stop();
    }
    text_->restyle();
    icon_->update();
}

QString HintRow::text() const { return text_->sourceText(); }

QWidget* withMargins(QWidget* inner, const QMargins& margins) {
    auto* holder = new QWidget;
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(margins);
    column->addWidget(inner);
    return holder;
}

void setMarginsOf(QWidget* holder, const QMargins& margins) {
    if (holder->layout()) holder->layout()->setContentsMargins(margins);
}

// ---- banner ----------------------------------------------------------------

MessageBanner::MessageBanner(Kind kind, QWidget* parent) : QWidget(parent), kind_(kind) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(8);
    const bool error = kind == Kind::Error;
    auto* icon = new design::SymbolView(error ? "exclamationmark.circle.fill" : "envelope.fill", 13,
                                        [error] { return QColor(error ? style::errorText() : style::label()); });
    text_ = new StyledLabel({}, textStyle(design::type::kBody, QFont::Normal), error ? style::errorText : style::label);
    text_->setWordWrap(true);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(text_, 1);
    design::repaintOnAppearanceChange(this);
}

void MessageBanner::setMessage(const QString& text) { text_->setSourceText(text); }

QString MessageBanner::message() const { return text_->sourceText(); }

void MessageBanner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(kind_ == Kind::Error ? style::errorFill() : style::infoFill()));
    const qreal radius = style::bannerRadius();
    painter.drawRoundedRect(rect(), radius, radius);
}

// ---- submit ----------------------------------------------------------------

SubmitButton::SubmitButton(QWidget* parent) : QAbstractButton(parent) {
    setObjectName("login-submit");
    setFixedHeight(48);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    spin_.setInterval(kSpinMs);
    connect(&spin_, &QTimer::timeout, this, [this] {
        spinStep_ = (spinStep_ + 1) % 12;
        update();
    });
    look_.setDuration(kLookMs);
    look_.setEasingCurve(QEasingCurve::InOutQuad);
    look_.setStartValue(0.0);
    look_.setEndValue(1.0);
    connect(&look_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    setEnabled(false);
    design::repaintOnAppearanceChange(this);
}

void SubmitButton::setState(bool complete, bool busy) {
    // Only completing or emptying the input eases the look; busy switches at once.
    const bool idleIncompleteBefore = !busy_ && !complete_;
    const bool idleIncompleteAfter = !busy && !complete;
    complete_ = complete;
    busy_ = busy;
    setEnabled(complete && !busy);
    if (busy && !spin_.isActive()) spin_.start();
    if (!busy) spin_.stop();
    if (idleIncompleteBefore != idleIncompleteAfter) {
        look_.stop();
        look_.setDirection(idleIncompleteAfter ? QAbstractAnimation::Backward : QAbstractAnimation::Forward);
        look_.start();
    }
    update();
}

void SubmitButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    design::FocusRing::setRadius(this, style::controlRadius());
    const qreal active =
        look_.state() == QAbstractAnimation::Running ? look_.currentValue().toReal() : (drawnActive() ? 1.0 : 0.0);
    const QRectF box = rect();
    const qreal radius = style::controlRadius();
    painter.setPen(Qt::NoPen);
    painter.setBrush(blend(style::well(), style::accent(), active));
    painter.drawRoundedRect(box, radius, radius);
    QColor outline = style::border();
    outline.setAlphaF(outline.alphaF() * (1 - active));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(outline, 1));
    painter.drawPath(roundedInside(box, radius, 1));

    const QColor textColor = blend(style::grey(), style::onAccent(), active);
    const QFont font = themedFont(FontDesign::Default, design::type::kLargeInput, QFont::DemiBold);
    const QFontMetricsF metrics(font);
    const qreal titleWidth = metrics.horizontalAdvance(text());
    constexpr qreal spinnerSide = 16;
    const qreal total = titleWidth + (busy_ ? spinnerSide + 8 : 0);
    qreal x = box.center().x() - total / 2;
    if (busy_) {
        // Twelve spokes, the leading one brightest.
        const QPointF centre(x + spinnerSide / 2, box.center().y());
        for (int i = 0; i < 12; ++i) {
            QColor spoke = style::onAccent();
            spoke.setAlphaF(0.25 + 0.75 * ((i - spinStep_ + 12) % 12) / 11.0);
            painter.save();
            painter.translate(centre);
            painter.rotate(i * 30.0);
            painter.setPen(QPen(spoke, 1.8, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(QPointF(0, -4), QPointF(0, -7.5));
            painter.restore();
        }
        x += spinnerSide + 8;
    }
    painter.setFont(font);
    painter.setPen(textColor);
    painter.drawText(QRectF(x, box.top(), titleWidth + 1, box.height()), Qt::AlignLeft | Qt::AlignVCenter, text());
}

// ---- demo ------------------------------------------------------------------

DemoButton::DemoButton(QWidget* parent) : QAbstractButton(parent) {
    setObjectName("login-demo");
    setText("Try the live demo");
    setFixedHeight(46);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    design::repaintOnAppearanceChange(this);
}

void DemoButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    design::FocusRing::setRadius(this, style::controlRadius());
    const QRectF box = rect();
    const qreal radius = style::controlRadius();
    painter.setOpacity(isEnabled() ? 1.0 : 0.55);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(style::cardFill()));
    painter.drawRoundedRect(box, radius, radius);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(style::border()), 1));
    painter.drawPath(roundedInside(box, radius, 1));
    painter.setFont(themedFont(FontDesign::Default, design::type::kHeadline, QFont::DemiBold));
    painter.setPen(QColor(style::ink()));
    painter.drawText(box, Qt::AlignCenter, text());
}

// ---- links -----------------------------------------------------------------

TextLink::TextLink(const QString& text, qreal size, QFont::Weight weight, std::function<design::Color()> color,
                   QWidget* parent)
    : QAbstractButton(parent), size_(size), weight_(weight), color_(std::move(color)) {
    setText(text);
    design::FocusRing::setRadius(this, kLinkRingRadius);
    setCursor(Qt::PointingHandCursor);
    design::repaintOnAppearanceChange(this);
    followAppearance(this, [this] { updateGeometry(); });
}

QFont TextLink::linkFont() const { return themedFont(FontDesign::Default, size_, weight_); }

QSize TextLink::sizeHint() const {
    const QFontMetrics metrics(linkFont());
    return {metrics.horizontalAdvance(text()) + 2, metrics.height() + 4};
}

void TextLink::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(linkFont());
    QColor color = color_();
    if (isDown()) color.setAlphaF(color.alphaF() * 0.6);
    painter.setPen(color);
    painter.drawText(rect(), Qt::AlignCenter, text());
}

// ---- theme button ----------------------------------------------------------

ThemeButton::ThemeButton(QWidget* parent) : QAbstractButton(parent) {
    setObjectName("login-theme");
    setFixedSize(44, 44);
    design::FocusRing::setRadius(this, -1);
    setCursor(Qt::PointingHandCursor);
    design::repaintOnAppearanceChange(this);
}

bool ThemeButton::hitButton(const QPoint& pos) const {
    const QPointF offset = QPointF(pos) - QRectF(rect()).center();
    return offset.x() * offset.x() + offset.y() * offset.y() <= 22.0 * 22.0;
}

void ThemeButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(QColor(style::border()), 1));
    painter.setBrush(QColor(style::cardFill()));
    painter.drawEllipse(box);
    const qreal side = design::Icons::sideForFontSize(17);
    const QRectF icon(QPointF(0, 0), QSizeF(side, side));
    design::Icons::paint(painter, icon.translated(box.center() - icon.center()), "circle.lefthalf.filled",
                         style::label());
}

// ---- rule ------------------------------------------------------------------

Rule::Rule(QWidget* parent) : QWidget(parent) {
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    design::repaintOnAppearanceChange(this);
}

void Rule::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(style::border()));
}

}  // namespace qv::app::pages
