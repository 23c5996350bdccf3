#include "app/dashboard/cards/SoftwareCard.h"

#include <QHBoxLayout>

#include "app/dashboard/HeroModel.h"
#include "app/dashboard/cards/CardParts.h"
#include "app/design/Tokens.h"
#include "app/kit/AlertSheet.h"
#include "app/kit/CardTitle.h"
#include "app/kit/KitButtons.h"
#include "app/kit/StatRows.h"
#include "app/model/AppModel.h"

namespace qv::app::pages {

namespace {
namespace type = design::type;
constexpr int kProgressGap = 4;
constexpr int kProgressPad = 6;
constexpr qreal kProgressHeight = 5;
constexpr int kReleaseNoteLines = 6;
}  // namespace

SoftwareCard::SoftwareCard(QWidget* parent) : ContextCard(parent) {
    setObjectName(QStringLiteral("software"));
    layOut();
}

void SoftwareCard::refresh(const DashCardContext& context) {
    const auto& model = context.model;
    const auto car = model.selectedCar();
    carName_ = car ? keyBarCarName(*car) : std::string();
    auto send = context.send;
    send_ = [send](const std::string& command, std::map<std::string, JSONValue> arguments) {
        if (send) send(command, std::move(arguments), std::nullopt);
    };
    setView(softwareCardView(model.latest() ? &*model.latest() : nullptr, model.extras() ? &*model.extras() : nullptr,
                             context.canSendCommands));
}

void SoftwareCard::setView(const SoftwareCardView& view) {
    if (laidOut_ && view == view_) return;
    view_ = view;
    layOut();
}

void SoftwareCard::askToInstall() {
    if (question_ && question_->isOpen()) return;
    const auto question = installQuestion(carName_.empty() ? "the car" : carName_, view_.pendingVersion);
    design::AlertContent content;
    content.title = QString::fromStdString(question.title);
    content.message = QString::fromStdString(question.message);
    content.buttons = {{QStringLiteral("Not now"), design::AlertButton::Role::cancel},
                       {QString::fromStdString(question.confirm), design::AlertButton::Role::confirm}};
    question_ = design::AlertSheet::open(this, content, QStringLiteral("installQuestion"));
    connect(question_, &design::AlertSheet::chosen, this, [this](int index) {
        if (index != 1 || !send_) return;
        send_("schedule_software_update", {{"offset_sec", JSONValue::number(0)}});
    });
}

void SoftwareCard::layOut() {
    laidOut_ = true;
    auto* column = this->column();
    clearLayout(column);
    column->setSpacing(design::spacing::kMedium);
    column->addWidget(new design::QVCardTitle(QStringLiteral("Software"), std::nullopt, this));
    column->addWidget(
        new design::Stat(QString::fromStdString(view_.installed), QStringLiteral("installed"), false, this), 0,
        Qt::AlignLeft);

    auto* section = new QVBoxLayout;
    section->setSpacing(0);
    for (const auto& [label, value] : view_.rows)
        section->addWidget(
            new design::KVRow(QString::fromStdString(label), QString::fromStdString(value), std::nullopt, false, this));
    for (const auto& progress : view_.progress) {
        auto* block = new QVBoxLayout;
        block->setContentsMargins(0, kProgressPad, 0, kProgressPad);
        block->setSpacing(kProgressGap);
        auto* header = new QHBoxLayout;
        header->addWidget(cardLabel(
            progress.label, type::kFootnote, QFont::Normal, [] { return design::idleGrey(); }, this));
        header->addStretch(1);
        header->addWidget(cardLabel(
            progress.percentText, type::kFootnote, QFont::DemiBold, [] { return design::accent(); }, this));
        block->addLayout(header);
        block->addWidget(new design::Bar(progress.fraction, design::accent(), kProgressHeight, this));
        section->addLayout(block);
    }
    if (view_.showsButtons && (view_.offersInstall || view_.offersCancel)) {
        auto* buttons = new QHBoxLayout;
        buttons->setContentsMargins(0, kProgressPad, 0, 0);
        if (view_.offersInstall) {
            auto* install = new design::GhostButton(QStringLiteral("Install now"),
                                                    QStringLiteral("arrow.down.circle.fill"), design::accent(), this);
            install->setObjectName(QStringLiteral("installNow"));
            connect(install, &QAbstractButton::clicked, this, &SoftwareCard::askToInstall);
            buttons->addWidget(install);
        }
        if (view_.offersCancel) {
            auto* cancel = new design::GhostButton(QStringLiteral("Cancel update"), QStringLiteral("xmark.circle"),
                                                   design::accent(), this);
            cancel->setObjectName(QStringLiteral("cancelUpdate"));
            connect(cancel, &QAbstractButton::clicked, this, [this] {
                if (send_) send_("cancel_software_update", {});
            });
            buttons->addWidget(cancel);
        }
        buttons->addStretch(1);
        section->addLayout(buttons);
    }
    column->addLayout(section);

    if (view_.releaseNote) {
        auto* note = cardLabel(
            *view_.releaseNote, type::kCaption, QFont::Normal, [] { return design::idleGrey(); }, this);
        note->setWordWrap(true);
        note->setObjectName(QStringLiteral("releaseNote"));
        // At most six lines: the note is cut at its characters already, the
        // height keeps a long unbroken text from growing the card.
        note->setMaximumHeight(QFontMetrics(note->font()).lineSpacing() * kReleaseNoteLines);
        column->addWidget(note);
    }
}

}  // namespace qv::app::pages
