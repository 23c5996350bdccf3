#include "app/automations/AutomationCard.h"

#include <QContextMenuEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/automations/AutomationList.h"
#include "app/automations/AutomationsLook.h"
#include "app/automations/SentenceView.h"
#include "app/design/Palette.h"
#include "app/design/Spacing.h"
#include "app/design/ToggleStyle.h"
#include "app/design/TypeRoles.h"
#include "app/kit/PopUpMenu.h"

namespace qv::app::pages {
namespace {

constexpr int kPartSpacing = 12;
constexpr int kHeaderSpacing = 11;
constexpr int kButtonSpacing = 6;
constexpr qreal kPausedOpacity = 0.5;

}  // namespace

AutomationCard::AutomationCard(const Automation& automation, const SentenceSources& sources, double nowMs,
                               QWidget* parent)
    : QWidget(parent), automation_(automation) {
    setObjectName(QStringLiteral("qv.automations.card"));
    const bool active = isActive(automation);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, design::spacing::kTight, 0, design::spacing::kTight);
    column->setSpacing(kPartSpacing);

    auto* header = new QHBoxLayout;
    header->setSpacing(kHeaderSpacing);
    toggle_ = new design::QuorvelToggle(QStringLiteral("Switched on"), false, this);
    toggle_->setChecked(active);
    connect(toggle_, &QAbstractButton::clicked, this, [this](bool on) { emit enabledChangeRequested(on); });
    header->addWidget(toggle_);
    header->addWidget(autoLabel(
        QString::fromStdString(automation.name.value_or("Automation")), design::type::kTitle, QFont::DemiBold,
        [] { return design::titleInk(); }, this));
    header->addStretch(1);
    state_ = active ? QStringLiteral("Active") : QStringLiteral("Paused");
    header->addWidget(autoLabel(state_, design::type::kCaption, QFont::Medium,
                                [active] { return active ? design::goodInk() : design::subtitleInk(); }));
    column->addLayout(header);

    sentence_ = new SentenceView(automationSentence(automation, sources), this);
    connect(sentence_, &SentenceView::clicked, this, &AutomationCard::editRequested);
    column->addWidget(sentence_);

    history_ = QString::fromStdString(historyLine(automation, nowMs));
    column->addWidget(autoLabel(history_, design::type::kCaption, QFont::Normal, [] { return design::mutedInk(); }));

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 2, 0, 0);
    buttons->setSpacing(kButtonSpacing);
    auto addPill = [&](const QString& title, auto signal, std::function<design::Color()> color) {
        auto* pill = new PillButton(title, std::move(color), this);
        connect(pill, &QAbstractButton::clicked, this, signal);
        buttons->addWidget(pill);
    };
    addPill(QStringLiteral("Run now"), &AutomationCard::runRequested, [] { return design::subtitleInk(); });
    addPill(QStringLiteral("Edit"), &AutomationCard::editRequested, [] { return design::subtitleInk(); });
    addPill(QStringLiteral("Delete"), &AutomationCard::deleteRequested, [] { return design::badInk(); });
    buttons->addStretch(1);
    column->addLayout(buttons);

    if (!active) {
        // A paused automation's whole card is drawn at half strength.
        auto* dim = new QGraphicsOpacityEffect(this);
        dim->setOpacity(kPausedOpacity);
        setGraphicsEffect(dim);
    }
}

QString AutomationCard::historyText() const { return history_; }
QString AutomationCard::stateWord() const { return state_; }

void AutomationCard::contextMenuEvent(QContextMenuEvent* event) {
    // The design's own pop-up list, opened where the member clicked.
    auto* menu = new design::PopUpButton(this);
    menu->setItems({{QStringLiteral("Edit"), 0, false},
                    {QStringLiteral("Run now"), 1, false},
                    {QStringLiteral("Delete"), 2, false}});
    menu->setFixedSize(1, 1);
    menu->move(event->pos());
    connect(menu, &design::PopUpButton::activated, this, [this, menu](int index) {
        menu->deleteLater();
        if (index == 0) emit editRequested();
        if (index == 1) emit runRequested();
        if (index == 2) emit deleteRequested();
    });
    menu->show();
    menu->showPopup();
}

}  // namespace qv::app::pages
