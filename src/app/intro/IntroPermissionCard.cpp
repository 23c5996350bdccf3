#include "app/intro/IntroPermissionCard.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/design/Icons.h"
#include "app/design/TextStyles.h"
#include "app/design/intro/IntroColors.h"
#include "app/intro/IntroLabels.h"
#include "app/intro/IntroPill.h"

namespace qv::app::pages {

namespace {
constexpr qreal kPermissionCardRadius = 22;
constexpr int kPermissionCardPad = 20;
constexpr int kPermissionCardGap = 13;
constexpr int kPermissionCardSymbolGap = 8;

using design::intro::Text;

const QString kRefusedNote = QStringLiteral("Not enabled. You can change access in system settings.");
}  // namespace

IntroPermissionCard::IntroPermissionCard(const QString& title, const QString& symbol, const QString& explanation,
                                         const QString& buttonId, QWidget* parent)
    : IntroPanel(kPermissionCardRadius, true, parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kPermissionCardPad, kPermissionCardPad, kPermissionCardPad, kPermissionCardPad);
    column->setSpacing(kPermissionCardGap);
    auto* heading = new QHBoxLayout;
    heading->setSpacing(kPermissionCardSymbolGap);
    heading->addWidget(new design::SymbolView(
        symbol, design::intro::symbol::kPlan, [] { return QColor(design::intro::ink()); }, this));
    heading->addWidget(introLabel(title, Text::cardTitle, &design::intro::ink, this, false), 1);
    column->addLayout(heading);
    column->addWidget(introLabel(explanation, Text::cardText, &design::intro::muted, this, false));
    button_ = new IntroPill(this);
    button_->setObjectName(buttonId);
    column->addWidget(button_);
    note_ = introLabel(kRefusedNote, Text::footnote, &design::intro::muted, this, false);
    column->addWidget(note_);
    connect(button_, &QAbstractButton::clicked, this, &IntroPermissionCard::enableClicked);
    setLook(PermissionLook::offered);
}

void IntroPermissionCard::setLook(PermissionLook look, bool waiting) {
    look_ = look;
    waiting_ = waiting;
    button_->setVisible(look != PermissionLook::refused);
    showNote();
    if (look == PermissionLook::enabled)
        button_->setContent(QStringLiteral("checkmark.circle.fill"), QStringLiteral("Enabled"));
    else if (waiting)
        button_->setContent(QStringLiteral("plus.circle"), QString::fromUtf8("Waiting\u2026"));
    else
        button_->setContent(QStringLiteral("plus.circle"), QStringLiteral("Enable"));
    button_->setEnabled(look != PermissionLook::enabled && !waiting);
}

bool IntroPermissionCard::showsNote() const { return !note_->isHidden(); }

QString IntroPermissionCard::noteText() const { return note_->text(); }

void IntroPermissionCard::setReason(const QString& why) {
    reason_ = why;
    showNote();
}

void IntroPermissionCard::showNote() {
    const bool refused = look_ == PermissionLook::refused;
    note_->setText(refused && reason_.isEmpty() ? kRefusedNote : reason_);
    // A new ask hides the last one's reason until its own answer.
    note_->setVisible(refused || (look_ == PermissionLook::offered && !waiting_ && !reason_.isEmpty()));
}

}  // namespace qv::app::pages
