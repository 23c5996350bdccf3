#include "app/settings/SubscriptionCodeSheet.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "app/design/Appearance.h"
#include "app/design/CardStyle.h"
#include "app/design/Fonts.h"
#include "app/design/Palette.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/PushButton.h"
#include "app/settings/SubscriptionSignIn.h"

namespace qv::app::pages::settings {

namespace {

constexpr int kPadding = 24;
constexpr int kItemSpacing = 18;
constexpr int kHeadingSpacing = 6;
constexpr int kButtonSpacing = 10;
constexpr int kWaitingSpacing = 7;
constexpr int kCodeWaitHeight = 66;
constexpr QMargins kCodePadding{22, 14, 22, 14};

// The code on the well with the card's corners and a hairline inside.
class CodeBox : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal radius = design::CardStyle::radius(design::currentAppearance());
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(design::hairline().resolved(), 1));
        painter.setBrush(design::wellFill().resolved());
        painter.drawRoundedRect(box, radius, radius);
    }
};

QString label(const SubscriptionSignIn& signIn) {
    return QString::fromStdString(SubscriptionSignIn::labelOf(signIn.provider()));
}

}  // namespace

SubscriptionCodeSheet::SubscriptionCodeSheet(SubscriptionSignIn& signIn,
                                             std::function<std::optional<std::string>()> note, QWidget* parent)
    : SheetSurface(parent), signIn_(signIn), note_(std::move(note)) {
    setObjectName(QStringLiteral("qv.settings.ai.codeSheet"));
    setFixedWidth(kWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    column->setSpacing(kItemSpacing);

    auto* heading = new QVBoxLayout();
    heading->setSpacing(kHeadingSpacing);
    title_ = design::plainTextLabel(
        {}, design::type::kHeadline, QFont::DemiBold, [] { return design::titleInk(); }, this);
    title_->setAlignment(Qt::AlignHCenter);
    body_ = design::plainTextLabel(
        {}, design::type::kCallout, QFont::Normal, [] { return design::subtitleInk(); }, this);
    body_->setAlignment(Qt::AlignHCenter);
    body_->setWordWrap(true);
    heading->addWidget(title_);
    heading->addWidget(body_);
    column->addLayout(heading);

    codeBox_ = new CodeBox(this);
    auto* codeLayout = new QHBoxLayout(codeBox_);
    codeLayout->setContentsMargins(kCodePadding);
    code_ = design::plainTextLabel(
        {}, design::type::kCodeEntry, QFont::Bold, [] { return design::titleInk(); }, codeBox_,
        design::FontDesign::Monospaced);
    code_->setObjectName(QStringLiteral("subscription-code"));
    code_->setAlignment(Qt::AlignCenter);
    code_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    codeLayout->addWidget(code_);
    column->addWidget(codeBox_);

    // While no code has come: a spinner in the code's place.
    progress_ = new design::QVBtn(QStringLiteral("Getting a code"), design::QVBtnKind::ghost, {}, this);
    progress_->setBusy(true);
    progress_->setSymbolOnly(QStringLiteral("hourglass"));
    progress_->setVisualHeight(kCodeWaitHeight);
    column->addWidget(progress_, 0, Qt::AlignHCenter);

    problem_ = design::plainTextLabel(
        {}, design::type::kCaption, QFont::Normal, [] { return design::badInk(); }, this);
    problem_->setAlignment(Qt::AlignHCenter);
    problem_->setWordWrap(true);
    column->addWidget(problem_);

    auto* buttons = new QVBoxLayout();
    buttons->setSpacing(kButtonSpacing);
    renew_ = new design::QVBtn(
        QStringLiteral("Get a new code"), design::QVBtnKind::primary, [this] { signIn_.start(signIn_.provider()); },
        this);
    open_ = new design::QVBtn(
        {}, design::QVBtnKind::primary, [this] { signIn_.openPage(); }, this);
    open_->setObjectName(QStringLiteral("qv.settings.ai.openPage"));
    copy_ = new design::QVBtn(
        QStringLiteral("Copy code"), design::QVBtnKind::plain, [this] { copyCode(); }, this);
    waiting_ = new QWidget(this);
    auto* waitingLine = new QHBoxLayout(waiting_);
    waitingLine->setContentsMargins(0, 2, 0, 0);
    waitingLine->setSpacing(kWaitingSpacing);
    auto* spinner = new design::QVBtn(QStringLiteral("Waiting"), design::QVBtnKind::ghost, {}, waiting_);
    spinner->setSmall(true);
    spinner->setBusy(true);
    spinner->setSymbolOnly(QStringLiteral("hourglass"));  // the spinner alone: the words are beside it
    waitingLine->addWidget(spinner);
    waitingLine->addWidget(design::plainTextLabel(
        QStringLiteral("Waiting for approval…"), design::type::kCaption, QFont::Normal,
        [] { return design::idleGrey(); }, waiting_));
    cancel_ = new design::QVBtn(
        QStringLiteral("Cancel"), design::QVBtnKind::ghost, [this] { signIn_.cancel(); }, this);
    for (QWidget* button : {static_cast<QWidget*>(renew_), static_cast<QWidget*>(open_), static_cast<QWidget*>(copy_),
                            waiting_, static_cast<QWidget*>(cancel_)})
        buttons->addWidget(button, 0, Qt::AlignHCenter);
    column->addLayout(buttons);

    noteLabel_ = design::plainTextLabel(
        {}, design::type::kCaption, QFont::Normal, [] { return design::goodInk(); }, this);
    noteLabel_->setAlignment(Qt::AlignHCenter);
    column->addWidget(noteLabel_);

    connect(&signIn_, &SubscriptionSignIn::changed, this, &SubscriptionCodeSheet::sync);
    sync();
}

QString SubscriptionCodeSheet::titleText() const {
    return signIn_.expired() ? QStringLiteral("That code expired") : QStringLiteral("Approve ") + label(signIn_);
}

QString SubscriptionCodeSheet::codeText() const { return QString::fromStdString(signIn_.code()); }

void SubscriptionCodeSheet::sync() {
    const bool expired = signIn_.expired();
    const bool hasCode = !signIn_.code().empty();
    title_->setSourceText(titleText());
    body_->setSourceText(expired ? QStringLiteral("Codes are good for a few minutes. Get a fresh one and approve it in "
                                                  "the browser.")
                                 : QStringLiteral("Open ") + label(signIn_) +
                                       QStringLiteral(" in your browser and enter this code to connect your "
                                                      "subscription to Quorvel."));
    code_->setSourceText(codeText());
    QStringList spelled;
    for (const QChar c : codeText()) spelled << QString(c);
    code_->setAccessibleName(QStringLiteral("Code ") + spelled.join(u' '));
    codeBox_->setVisible(hasCode && !expired);
    progress_->setVisible(!hasCode && !expired);
    problem_->setSourceText(QString::fromStdString(signIn_.problem().value_or("")));
    problem_->setVisible(signIn_.problem().has_value());
    renew_->setVisible(expired);
    open_->setText(QStringLiteral("Open ") + label(signIn_));
    open_->setVisible(!expired);
    open_->setActionEnabled(signIn_.url().has_value());
    copy_->setVisible(!expired && hasCode);
    waiting_->setVisible(!expired && signIn_.connecting());
    const auto note = note_ ? note_() : std::nullopt;
    noteLabel_->setSourceText(QString::fromStdString(note.value_or("")));
    noteLabel_->setVisible(note.has_value());
    adjustSize();
}

void SubscriptionCodeSheet::copyCode() {
    if (signIn_.code().empty()) return;
    if (auto* clipboard = QGuiApplication::clipboard()) {
        clipboard->clear();
        clipboard->setText(codeText());
    }
    emit copied();
}

}  // namespace qv::app::pages::settings
