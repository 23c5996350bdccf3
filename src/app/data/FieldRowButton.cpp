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

}  // namespace

FieldRowButton::FieldRowButton(const FieldRowTexts& texts, QWidget* parent) : QAbstractButton(parent), texts_(texts) {
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(texts.title);
    const bool reported = texts.reported;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kRowMargins);
    auto* left = new QVBoxLayout;
    left->setSpacing(1);
    left->addWidget(dataLabel(
        texts.title, design::type::kFootnote, QFont::Medium,
        [reported] { return reported ? design::titleInk() : design::idleGrey(); }, this));
    auto* subtitle = dataLabel(
        texts.subtitle, design::type::kCompactNote, QFont::Normal, [] { return design::mutedInk(); }, this);
    subtitle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);  // one line, cut at the edge
    left->addWidget(subtitle);
    row->addLayout(left, 1);
    auto* right = new QVBoxLayout;
    right->setSpacing(1);
    auto* value = dataLabel(
        texts.value, design::type::kFootnote, QFont::DemiBold,
        [reported] { return reported ? design::subtitleInk() : design::mutedInk(); }, this);
    value->setAlignment(Qt::AlignRight);
    value->setMaximumWidth(260);
    right->addWidget(value, 0, Qt::AlignRight);
    if (!texts.age.isEmpty())
        right->addWidget(
            dataLabel(
                texts.age, design::type::kCompactNote, QFont::Normal, [] { return design::mutedInk(); }, this),
            0, Qt::AlignRight);
    row->addLayout(right);
    for (auto* child : findChildren<QWidget*>()) child->setAttribute(Qt::WA_TransparentForMouseEvents);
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
