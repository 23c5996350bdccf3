#include "app/controls/CommandConfirmation.h"

#include <QWidget>
#include <utility>

#include "app/services/commands/CommandTexts.h"

namespace qv::app::pages {

namespace {

constexpr const char* kConfirmationName = "qv.controlsConfirm";

}  // namespace

CommandConfirmation::CommandConfirmation(QWidget* host) : QObject(nullptr), host_(host) {}

CommandConfirmation::~CommandConfirmation() { withdraw(); }

void CommandConfirmation::withdraw() {
    if (auto withdrawAsked = std::exchange(withdrawAsked_, {})) withdrawAsked();
}

void CommandConfirmation::ask(const Asked& asked, std::function<void()> yes, std::function<void()> unanswered) {
    if (sheet_) sheet_->dismissSilently();
    withdraw();
    QPointer<CommandConfirmation> self(this);
    if (asked.origin == commands::CommandOrigin::link) {
        // Asked by someone outside the window: as every such question,
        // worded alike, told on the desktop and taken down unanswered after
        // the deadline.
        const commands::OutsideQuestionText text =
            commands::outsideQuestion(asked.name, asked.args, asked.label, asked.carName);
        withdrawAsked_ = design::OutsideQuestions::of(host_).ask(
            {.content =
                 design::OutsideQuestions::wording(QString::fromStdString(text.question),
                                                   QStringLiteral("a link opened"), QString::fromStdString(text.yes)),
             .objectName = QString::fromLatin1(kConfirmationName),
             .desktopBody = QStringLiteral("A link opened outside Quorvel asks. Answer it in the Quorvel window."),
             .expired = std::move(unanswered),
             .shown =
                 [self](design::AlertSheet* sheet) {
                     if (self) self->sheet_ = sheet;
                 }},
            [yes = std::move(yes)](bool said) {
                if (said) yes();
            });
        return;
    }
    const commands::ConfirmationText text = commands::confirmationText(asked.label, asked.origin, asked.carName);
    const design::AlertContent content{QString::fromStdString(text.title),
                                       QString::fromStdString(text.message),
                                       {},
                                       {{QStringLiteral("Cancel"), design::AlertButton::Role::cancel},
                                        {QString::fromStdString(text.sendTitle), design::AlertButton::Role::confirm}},
                                       design::AlertOrigin::window};
    sheet_ = design::AlertSheet::open(host_, content, QString::fromLatin1(kConfirmationName));
    connect(sheet_, &design::AlertSheet::chosen, host_, [yes = std::move(yes)](int index) {
        if (index == 1) yes();
    });
}

void askToRunAntiMold(QWidget* host, std::function<void()> run) {
    auto* ask = design::AlertSheet::open(
        host,
        {QStringLiteral("Anti Mold"),
         QStringLiteral("Runs the cabin fan a few minutes to dry the air conditioner, then stops by itself. "
                        "Wakes the car; your climate settings come back afterwards."),
         {},
         {{QStringLiteral("Cancel"), design::AlertButton::Role::cancel},
          {QStringLiteral("Run now"), design::AlertButton::Role::confirm}}},
        QStringLiteral("qv.antiMoldConfirm"));
    QObject::connect(ask, &design::AlertSheet::chosen, host, [run = std::move(run)](int index) {
        if (index == 1) run();
    });
}

}  // namespace qv::app::pages
