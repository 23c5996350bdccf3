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
    : QWidget(parent) {
    setObjectName(QStringLiteral("qv.automations.card"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, design::spacing::kTight, 0, design::spacing::kTight);
    column_->setSpacing(kPartSpacing);

    auto* header = new QHBoxLayout;
    header->setSpacing(kHeaderSpacing);
    toggle_ = new design::QuorvelToggle(QStringLiteral("Switched on"), false, this);
    connect(toggle_, &QAbstractButton::clicked, this, [this](bool on) { emit enabledChangeRequested(on); });
    header->addWidget(toggle_);
    // A name of any length keeps to the card's width.
    name_ = elidedLine(
        {}, design::type::kTitle, QFont::DemiBold, [] { return design::titleInk(); }, this);
    header->addWidget(name_, 1, Qt::AlignVCenter);
    header->addSpacing(design::spacing::kSmall);
    state_ = autoLabel(
        {}, design::type::kCaption, QFont::Medium,
        [this] { return active_ ? design::goodInk() : design::subtitleInk(); }, this);
    header->addWidget(state_);
    column_->addLayout(header);

    // The sentence goes here (index 1), made anew for each record.
    history_ = autoLabel(
        {}, design::type::kCaption, QFont::Normal, [] { return design::mutedInk(); }, this);
    column_->addWidget(history_);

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
    column_->addLayout(buttons);

    // A paused automation's whole card is drawn at half strength.
    dim_ = new QGraphicsOpacityEffect(this);
    dim_->setOpacity(kPausedOpacity);
    setGraphicsEffect(dim_);

    setAutomation(automation, sources, nowMs);
}

void AutomationCard::setAutomation(const Automation& automation, const SentenceSources& sources, double nowMs) {
    automation_ = automation;
    active_ = isActive(automation);
    toggle_->setChecked(active_);
    name_->setText(QString::fromStdString(automation.name.value_or("Automation")));
    state_->setSourceText(active_ ? QStringLiteral("Active") : QStringLiteral("Paused"));
    auto* sentence = new SentenceView(automationSentence(automation, sources), this);
    connect(sentence, &SentenceView::clicked, this, &AutomationCard::editRequested);
    if (sentence_) {
        column_->replaceWidget(sentence_, sentence);
        delete sentence_;
    } else {
        column_->insertWidget(1, sentence);
    }
    sentence_ = sentence;
    sentence_->show();  // now, not at the next turn: the card keeps its height meanwhile
    history_->setSourceText(QString::fromStdString(historyLine(automation, nowMs)));
    dim_->setEnabled(!active_);
}

QString AutomationCard::nameText() const { return name_->text(); }
QString AutomationCard::historyText() const { return history_->sourceText(); }
QString AutomationCard::stateWord() const { return state_->sourceText(); }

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
