#include "app/data/FieldRowButton.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/data/DataLook.h"
#include "app/design/Palette.h"
#include "app/design/TypeRoles.h"

namespace qv::app::pages {
namespace {

constexpr QMargins kRowMargins{4, 7, 4, 7};
constexpr int kValueMaximumWidth = 260;

void showText(design::StyledLabel* label, const QString& text) {
    if (label->sourceText() != text) label->setSourceText(text);
}

}  // namespace

FieldRowButton::FieldRowButton(const FieldRowTexts& texts, QWidget* parent) : QAbstractButton(parent), texts_(texts) {
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(texts.title);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kRowMargins);
    auto* left = new QVBoxLayout;
    left->setSpacing(1);
    // The inks follow the texts the row holds now: a field may be reported later.
    title_ = dataLabel(
        texts.title, design::type::kFootnote, QFont::Medium,
        [this] { return texts_.reported ? design::titleInk() : design::idleGrey(); }, this);
    left->addWidget(title_);
    subtitle_ = dataLabel(
        texts.subtitle, design::type::kCompactNote, QFont::Normal, [] { return design::mutedInk(); }, this);
    subtitle_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);  // one line, cut at the edge
    left->addWidget(subtitle_);
    row->addLayout(left, 1);
    auto* right = new QVBoxLayout;
    right->setSpacing(1);
    value_ = dataLabel(
        texts.value, design::type::kFootnote, QFont::DemiBold,
        [this] { return texts_.reported ? design::subtitleInk() : design::mutedInk(); }, this);
    value_->setAlignment(Qt::AlignRight);
    value_->setMaximumWidth(kValueMaximumWidth);
    right->addWidget(value_, 0, Qt::AlignRight);
    age_ = dataLabel(
        texts.age, design::type::kCompactNote, QFont::Normal, [] { return design::mutedInk(); }, this);
    age_->setVisible(!texts.age.isEmpty());
    right->addWidget(age_, 0, Qt::AlignRight);
    row->addLayout(right);
    for (auto* child : findChildren<QWidget*>()) child->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void FieldRowButton::setTexts(const FieldRowTexts& texts) {
    if (texts == texts_) return;
    const bool inksChange = texts.reported != texts_.reported;
    texts_ = texts;
    if (accessibleName() != texts.title) setAccessibleName(texts.title);
    showText(title_, texts.title);
    showText(subtitle_, texts.subtitle);
    showText(value_, texts.value);
    showText(age_, texts.age);
    if (age_->isHidden() != texts.age.isEmpty()) age_->setVisible(!texts.age.isEmpty());
    if (inksChange) {
        title_->restyle();
        value_->restyle();
    }
}

void FieldRowButton::paintEvent(QPaintEvent*) {
    if (!hovered_ && !isDown()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(design::pressedFill().resolved());
    painter.drawRoundedRect(QRectF(rect()), 6, 6);
}

void FieldRowButton::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void FieldRowButton::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

}  // namespace qv::app::pages
