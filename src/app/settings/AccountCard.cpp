#include "app/settings/AccountCard.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>

#include "app/design/Palette.h"
#include "app/design/Spacing.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/AlertSheet.h"
#include "app/kit/FormParts.h"
#include "app/kit/PushButton.h"
#include "app/model/AccountSettings.h"
#include "app/model/AppModel.h"
#include "app/model/ErrorText.h"
#include "app/model/WriteOutcome.h"
#include "app/page/PageContext.h"
#include "app/settings/OwnPasswordSheet.h"
#include "app/settings/SettingsCard.h"
#include "app/settings/SettingsSaver.h"
#include "app/settings/SettingsState.h"
#include "core/model/User.h"
#include "core/store/PreferenceKeys.h"
#include "core/store/Preferences.h"
#include "core/text/DateText.h"

namespace qv::app::pages {

namespace {

constexpr double kPasswordToastSeconds = 3.5;

design::StyledLabel* valueLabel(QWidget* parent) {
    auto* label = design::plainTextLabel(
        {}, design::type::kBody, QFont::Normal, [] { return design::titleInk(); }, parent);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

design::StyledLabel* notice(const QString& text, QWidget* parent) {
    auto* label = design::plainTextLabel(
        text, design::type::kFootnote, QFont::Normal, [] { return design::idleGrey(); }, parent);
    label->setWordWrap(true);
    return label;
}

QVBoxLayout* column(QWidget* widget) {
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(design::spacing::kCompact);
    return layout;
}

QString requestDate(double requestedAtMs) { return QString::fromStdString(formatMediumDate(requestedAtMs)); }

}  // namespace

QString serverHostText(const std::optional<std::string>& storedServerURL) {
    if (!storedServerURL) return QStringLiteral("\u2014");
    const QUrl url(QString::fromStdString(*storedServerURL), QUrl::StrictMode);
    const QString host = url.isValid() ? url.host(QUrl::FullyEncoded) : QString();
    return host.isEmpty() ? QStringLiteral("\u2014") : host;
}

DeletionKind deletionKindOf(bool isDemo, const std::optional<User>& user) {
    if (isDemo) return DeletionKind::demo;
    if (!user || !user->id || user->role == "link") return DeletionKind::sharedLink;
    return DeletionKind::personal;
}

AccountCard::AccountCard(settings::SettingsCardContext& context, QWidget* parent)
    : QWidget(parent),
      model_(context.page.model),
      state_(context.state),
      saver_(context.saver),
      account_(context.page.model, context.state.lifetime()) {
    setObjectName(QStringLiteral("qv.settings.account"));
    auto* rows = column(this);
    email_ = valueLabel(this);
    role_ = valueLabel(this);
    server_ = valueLabel(this);
    rows->addWidget(design::formRow(QStringLiteral("Signed in as"), email_, this));
    rows->addWidget(design::formRow(QStringLiteral("Role"), role_, this));
    rows->addWidget(design::formRow(QStringLiteral("Server"), server_, this));
    note_ = design::plainTextLabel(
        {}, design::type::kCaption, QFont::Normal,
        [this] { return protectedAccount_ ? design::goodInk() : design::warningInk(); }, this);
    note_->setWordWrap(true);
    rows->addWidget(note_);
    auto* buttons = new QHBoxLayout;
    password_ = new design::QVBtn(
        {}, design::QVBtnKind::plain, [this] { askOwnPassword(); }, this);
    password_->setSmall(true);
    auto* signOut = new design::QVBtn(
        QStringLiteral("Sign out"), design::QVBtnKind::plain, [this] { this->signOut(); }, this);
    signOut->setSmall(true);
    buttons->addWidget(password_);
    buttons->addWidget(signOut);
    buttons->addStretch(1);
    rows->addLayout(buttons);

    // "Delete account", as a second section of its own below.
    rows->addSpacing(design::spacing::kSmall);
    rows->addWidget(new design::SectionLabel(QStringLiteral("Delete account"), this));
    demoBlock_ = new QWidget(this);
    auto* demo = column(demoBlock_);
    demo->addWidget(notice(QStringLiteral("You are using the public demo. It does not create a personal Quorvel "
                                          "account or store personal data for you, so there is no personal account "
                                          "to delete."),
                           demoBlock_));
    demo->addWidget(notice(QStringLiteral("To delete your own account, leave the demo, sign in, then open Settings "
                                          "\u2192 Account \u2192 Delete account. You do not need to connect a "
                                          "vehicle."),
                           demoBlock_));
    auto* leave = new design::QVBtn(
        QStringLiteral("Leave demo and sign in"), design::QVBtnKind::plain, [this] { this->signOut(); }, demoBlock_);
    leave->setSmall(true);
    leave->setObjectName(QStringLiteral("leave-demo-for-account"));
    demo->addWidget(leave, 0, Qt::AlignLeft);
    rows->addWidget(demoBlock_);

    linkBlock_ = notice(QStringLiteral("This shared link does not create a personal Quorvel account. Sign in to your "
                                       "own account to initiate its deletion."),
                        this);
    rows->addWidget(linkBlock_);

    personalBlock_ = new QWidget(this);
    auto* personal = column(personalBlock_);
    requestNote_ = notice({}, personalBlock_);
    personal->addWidget(requestNote_);
    personal->addWidget(notice(QStringLiteral("Permanently erase your Quorvel account and associated data. You will be "
                                              "signed out of every device. Your Tesla account is unaffected."),
                               personalBlock_));
    delete_ = new design::QVBtn(
        {}, design::QVBtnKind::plain, [this] { askAccountDeletion(); }, personalBlock_);
    delete_->setSmall(true);
    delete_->setObjectName(QStringLiteral("delete-account"));
    personal->addWidget(delete_, 0, Qt::AlignLeft);
    rows->addWidget(personalBlock_);

    connect(&state_, &settings::SettingsState::filled, this, &AccountCard::refill);
    connect(&state_, &settings::SettingsState::deletionChanged, this, &AccountCard::refill);
    connect(&model_, &AppModel::userChanged, this, &AccountCard::refill);
    connect(&model_, &AppModel::summaryChanged, this, &AccountCard::refill);
    refill();
}

QString AccountCard::passwordButtonTitle() const { return password_->text(); }
QString AccountCard::passwordNote() const { return note_->sourceText(); }

void AccountCard::refill() {
    const auto& settings = state_.settings();
    const auto& user = model_.user();
    email_->setSourceText(user && user->email && !user->email->empty() ? QString::fromStdString(*user->email)
                                                                       : QStringLiteral("\u2014"));
    role_->setSourceText(model_.isAdmin() ? QStringLiteral("Admin") : QStringLiteral("User"));
    server_->setSourceText(serverHostText(prefs::get(prefs::serverURL)));
    const bool noPassword = settings && settings->has_password == false;
    protectedAccount_ = !noPassword;
    note_->setSourceText(noPassword ? QStringLiteral("No password set. Set one before publishing this through a "
                                                     "tunnel \u2014 the dashboard shows your car's location.")
                                    : QStringLiteral("Password protection is on."));
    note_->restyle();
    password_->setText(noPassword ? QStringLiteral("Set password\u2026") : QStringLiteral("Change password\u2026"));

    deletionKind_ = deletionKindOf(model_.isDemo(), user);
    demoBlock_->setVisible(deletionKind_ == DeletionKind::demo);
    linkBlock_->setVisible(deletionKind_ == DeletionKind::sharedLink);
    personalBlock_->setVisible(deletionKind_ == DeletionKind::personal);
    const auto requestedAt = state_.deletionRequestedAt();
    requestNote_->setVisible(requestedAt.has_value());
    if (requestedAt)
        requestNote_->setSourceText(
            QStringLiteral("A deletion request was submitted on ") + requestDate(*requestedAt) +
            QStringLiteral(". You can complete permanent deletion now using the button below."));
    delete_->setText(deleting_ ? QStringLiteral("Deleting account\u2026") : QStringLiteral("Delete account\u2026"));
    delete_->setActionEnabled(!deleting_);
}

void AccountCard::askOwnPassword() {
    const auto& settings = state_.settings();
    const std::optional<bool> hasPassword = settings ? settings->has_password : std::nullopt;
    QPointer<settings::SettingsSaver> saver(&saver_);
    QObject* guard = state_.lifetime();
    AppModel* model = &model_;
    auto* sheet = new OwnPasswordSheet(hasPassword, [saver, guard, model](const QString& password) {
        // The patch holds the only copy; it goes with the request.
        model->account().save(
            {{"password", JSONValue::string(password.toStdString())}}, guard,
            [saver] {
                if (saver) saver->toast(QStringLiteral("Password changed"), false, kPasswordToastSeconds);
            },
            [saver](std::exception_ptr error) {
                if (saver) saver->toastError(QStringLiteral("Could not change password: "), error);
            });
    });
    sheet->present(this);
}

void AccountCard::askAccountDeletion() {
    if (deleting_) return;
    auto* alert = design::AlertSheet::open(
        this,
        {QStringLiteral("Permanently delete your Quorvel account?"),
         QStringLiteral("This permanently erases your Quorvel account, connected vehicle history, saved credentials, "
                        "personal settings and notification registrations. All your devices will be signed out. This "
                        "cannot be undone. Your Tesla account and vehicles owned by other users are unaffected."),
         {},
         {{QStringLiteral("Cancel"), design::AlertButton::Role::cancel},
          {QStringLiteral("Delete account permanently"), design::AlertButton::Role::destructive}}},
        QStringLiteral("qv.settings.deleteAccount"));
    connect(alert, &design::AlertSheet::chosen, this, [this](int index) {
        if (index == 1) deleteAccount();
    });
}

void AccountCard::deleteAccount() {
    deleting_ = true;
    refill();
    QPointer<AccountCard> self(this);
    AppModel* model = &model_;
    account_.deleteAccount([] {},
                           [self, model](std::exception_ptr error) {
                               const WriteOutcome outcome = WriteOutcome::of(error, "Please try again.");
                               if (!self) {  // gone with its view: a notice where the member is
                                   model->postNotice({outcome.unknown() ? Notice::Kind::info : Notice::Kind::failure,
                                                      outcome.title(kAccountNotDeleted), outcome.reason()});
                                   return;
                               }
                               design::AlertSheet::open(self,
                                                        {QString::fromStdString(outcome.title(kAccountNotDeleted)),
                                                         QString::fromStdString(outcome.reason()),
                                                         {},
                                                         {{QStringLiteral("OK"), design::AlertButton::Role::cancel}}},
                                                        QStringLiteral("qv.settings.deletionFailed"));
                           },
                           [self] {
                               // However it ended: an answer a session change dropped ends "Deleting account…" too.
                               if (!self) return;
                               self->deleting_ = false;
                               self->refill();
                           });
}

void AccountCard::signOut() { model_.logout(); }

}  // namespace qv::app::pages
