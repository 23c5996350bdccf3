// The server's members: whether anyone may sign up, one row per account with
// its role and a menu (sign in as, make admin or user, set password, remove),
// and the form that adds an account. Every change reads the list again from
// the server; nothing is patched here.

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/design/Palette.h"
#include "app/design/Spacing.h"
#include "app/design/TextStyles.h"
#include "app/design/ToggleStyle.h"
#include "app/design/TypeRoles.h"
#include "app/kit/AlertSheet.h"
#include "app/kit/Badges.h"
#include "app/kit/ContextMenu.h"
#include "app/kit/FormParts.h"
#include "app/kit/PushButton.h"
#include "app/kit/Sheet.h"
#include "app/model/AppModel.h"
#include "app/model/ErrorText.h"
#include "app/model/WriteOutcome.h"
#include "app/page/PageContext.h"
#include "app/page/PageIds.h"
#include "app/page/PageRegistry.h"
#include "app/page/PageRequests.h"
#include "app/services/SettingsAdminServer.h"
#include "app/settings/AdminCardParts.h"
#include "app/settings/AdminSettingsCards.h"
#include "app/settings/AdminSettingsTexts.h"
#include "app/settings/PasswordRule.h"
#include "app/settings/SettingsCard.h"
#include "app/settings/SettingsSaver.h"
#include "app/settings/SettingsState.h"
#include "app/shared/FieldRules.h"
#include "core/model/User.h"

namespace qv::app::pages::settings {
namespace {

constexpr QSize kPasswordSheetSize{380, 290};  // room for a reason under each field

// "Set password for …": two masked fields. A password that meets the rule
// goes, and what was typed is emptied; one that does not keeps the sheet
// open with the reason under its field. "Cancel" empties the fields too.
class UserPasswordSheet : public design::Sheet {
public:
    UserPasswordSheet(const AdminUser& user, std::function<void(QString password)> set, QWidget* parent = nullptr)
        : Sheet(QStringLiteral("Set password for ") + QString::fromStdString(user.email.value_or("")),
                QStringLiteral("Set"), kPasswordSheetSize, parent) {
        setObjectName(QStringLiteral("qv.settings.userPassword"));
        auto* rows = addSection({}, QStringLiteral("Typed twice so a typo can\u2019t lock them out. They get an email "
                                                   "notice about the change."));
        password_ = masked(QStringLiteral("New password (8+ characters)"), rows, &passwordNote_);
        repeated_ = masked(QStringLiteral("Repeat password"), rows, &repeatedNote_);
        connect(this, &Sheet::confirmRequested, this, [this, set = std::move(set)] {
            const QString password = password_->text();
            const QString repeated = repeated_->text();
            if (const auto problem = pages::passwordProblem(password, repeated)) {
                const bool tooShort = pages::passwordProblem(password, password).has_value();
                design::setFieldNote(tooShort ? passwordNote_ : repeatedNote_, problem->toStdString());
                design::setFieldNote(tooShort ? repeatedNote_ : passwordNote_, {});
                (tooShort ? password_ : repeated_)->setFocus();
                return;
            }
            empty();
            closeSheet();
            set(password);
        });
        connect(cancelButton(), &QAbstractButton::clicked, this, &UserPasswordSheet::empty);
    }
    ~UserPasswordSheet() override { empty(); }

    QLineEdit* passwordField() const { return password_; }
    QLineEdit* repeatField() const { return repeated_; }

private:
    QLineEdit* masked(const QString& placeholder, QVBoxLayout* rows, design::StyledLabel** note) {
        QWidget* well = nullptr;
        auto* edit = design::formTextField(placeholder, &well, this);
        edit->setEchoMode(QLineEdit::Password);
        edit->setAccessibleName(placeholder);
        rows->addWidget(well);
        *note = design::fieldNote(this);
        (*note)->setObjectName(QStringLiteral("qv.fieldNote"));
        rows->addWidget(*note);
        connect(edit, &QLineEdit::textEdited, *note, [label = *note] { design::setFieldNote(label, {}); });
        return edit;
    }
    void empty() {
        password_->clear();
        repeated_->clear();
    }

    QLineEdit* password_;
    design::StyledLabel* passwordNote_ = nullptr;
    QLineEdit* repeated_;
    design::StyledLabel* repeatedNote_ = nullptr;
};

class PeopleCardWidget : public QWidget {
public:
    PeopleCardWidget(SettingsCardContext& context, QWidget* parent)
        : QWidget(parent), page_(context.page), state_(context.state), saver_(context.saver) {
        setObjectName(QStringLiteral("qv.settings.people"));
        auto* column = adminCardColumn(this);
        signups_ = new design::QuorvelToggle(QStringLiteral("Anyone can create an account"), true, this);
        signups_->setCheckable(true);
        column->addWidget(signups_);
        connect(signups_, &QAbstractButton::toggled, this, &PeopleCardWidget::signupsChanged);

        failure_ = adminCaption({}, this, [] { return design::warningInk(); });
        failure_->setObjectName(QStringLiteral("qv.settings.peopleFailure"));
        failure_->hide();
        column->addWidget(failure_);

        rows_ = new QVBoxLayout;
        rows_->setSpacing(design::spacing::kCompact);
        column->addLayout(rows_);

        form_ = new QWidget(this);
        auto* form = adminCardColumn(form_);
        email_ = adminField(QStringLiteral("New account"), QStringLiteral("new.member@example.com"), form, form_);
        emailNote_ = adminFieldNote(email_, form, form_);
        name_ = adminField(QStringLiteral("Name"), QStringLiteral("Name (optional)"), form, form_);
        role_ = design::valuePicker(
            {{QStringLiteral("User"), QStringLiteral("user")}, {QStringLiteral("Admin"), QStringLiteral("admin")}},
            QStringLiteral("user"), [](const QVariant&) {}, form_);
        role_->setAccessibleName(QStringLiteral("Role"));
        form->addWidget(design::formRow(QStringLiteral("Role"), role_, form_));
        password_ = adminField(QStringLiteral("Password"), QStringLiteral("Password (at least 8 characters)"), form,
                               form_, true);
        passwordNote_ = adminFieldNote(password_, form, form_);
        add_ = adminButton(
            QStringLiteral("Add user"), [this] { addUser(); }, form_);
        add_->setObjectName(QStringLiteral("qv.settings.addUser"));
        form->addWidget(add_, 0, Qt::AlignLeft);
        column->addWidget(form_);

        connect(&state_, &SettingsState::filled, this, &PeopleCardWidget::fill);
        connect(&state_, &SettingsState::adminChanged, this, &PeopleCardWidget::showUsers);
        if (state_.hydrated()) fill();
        showUsers();
    }

    ~PeopleCardWidget() override { password_->clear(); }

private:
    void fill() {
        const auto& settings = state_.settings();
        if (!settings) return;
        const QSignalBlocker blocker(signups_);
        signups_->setChecked(settings->allow_signups.value_or(false));
    }

    void signupsChanged(bool open) {
        if (!saver_.mayChange()) {
            const QSignalBlocker blocker(signups_);
            signups_->setChecked(!open);
            return;
        }
        saver_.savePatch({{"allow_signups", JSONValue::boolean(open)}},
                         open ? QStringLiteral("Sign-ups are open") : QStringLiteral("Sign-ups are closed"));
    }

    // A press on "Add user" says beside each field why it cannot go yet.
    bool formRefused() {
        const QString email = email_->text().trimmed();
        const std::string emailProblem = email.isEmpty() ? std::string("Type the new member\u2019s e-mail address.")
                                                         : formrules::emailProblem(email.toStdString());
        const bool shortPassword = pages::passwordProblem(password_->text(), password_->text()).has_value();
        bool refused = showFieldProblem(emailNote_, emailProblem);
        refused |= showFieldProblem(passwordNote_, shortPassword ? "At least 8 characters." : "");
        return refused;
    }

    void showUsers() {
        while (auto* item = rows_->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        const auto& me = state_.model().user();
        for (const auto& user : state_.users()) rows_->addWidget(userRow(user, me && me->id == user.id));
        const auto& failure = state_.usersFailure();
        failure_->setSourceText(failure ? QStringLiteral("Couldn\u2019t load the people: ") + *failure : QString());
        failure_->setVisible(failure.has_value());
        // A refused read with nothing shown is no empty list: the switch and
        // the form would only be refused in turn.
        const bool refused = failure && state_.users().empty();
        signups_->setVisible(!refused);
        form_->setVisible(!refused);
    }

    QWidget* userRow(const AdminUser& user, bool isYou) {
        auto* row = new QWidget(this);
        row->setObjectName(QStringLiteral("qv.settings.user.") + QString::number(user.id));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(design::spacing::kSmall);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(1);
        texts->addWidget(design::plainTextLabel(
            userTitle(user, isYou), design::type::kBody, QFont::Normal, [] { return design::titleInk(); }, row));
        auto* detail = design::plainTextLabel(
            userDetailLine(user), design::type::kEyebrow, QFont::Normal, [] { return design::idleGrey(); }, row);
        detail->setWordWrap(true);
        texts->addWidget(detail);
        if (const auto notice = userDeletionNotice(user)) {
            auto* deletion = adminCaption(*notice, row, [] { return design::warningInk(); });
            texts->addWidget(deletion);
        }
        line->addLayout(texts, 1);
        const QString accounts = QString::fromLatin1(pageid::teslaAccounts);
        const auto owner = PageRequest::command(QString::fromLatin1(kAccountsOwnerRequest), QString::number(user.id));
        auto* cars = new design::QVBtn(
            QStringLiteral("Cars"), design::QVBtnKind::ghost,
            [this, accounts, owner] {
                const auto opened = page_.openPage(accounts, owner);
                if (!opened) saver_.toast(opened.error, true);
            },
            row);
        cars->setSmall(true);
        cars->setToolTip(design::plainToolTip(QStringLiteral("Manage cars and Tesla accounts")));
        // Offered only where this version has the page.
        cars->setVisible(page_.requests.registry().find(accounts) != nullptr);
        line->addWidget(cars);
        line->addWidget(new design::QVBadge(
            userRole(user), userIsAdmin(user) ? design::QVTone::Info : design::QVTone::Neutral, false, row));
        if (!isYou) {
            auto* menu = userMenu(user, row);
            auto* more = new design::QVBtn(QStringLiteral("\u2026"), design::QVBtnKind::ghost, {}, row);
            more->setSmall(true);
            more->setObjectName(QStringLiteral("qv.settings.userMenu"));
            more->setAccessibleName(QStringLiteral("Actions for ") + userTitle(user, false));
            connect(more, &QAbstractButton::clicked, menu,
                    [menu, more] { menu->popup(more->mapToGlobal(QPoint(0, more->height()))); });
            line->addWidget(more);
        }
        return row;
    }

    design::ContextMenu* userMenu(const AdminUser& user, QWidget* row) {
        auto* menu = new design::ContextMenu(row);
        if (!userIsAdmin(user)) menu->addEntry(signInAsText(user), {}, [this, user] { signInAs(user); });
        menu->addEntry(userIsAdmin(user) ? QStringLiteral("Make user") : QStringLiteral("Make admin"), {},
                       [this, user] { toggleRole(user); });
        menu->addEntry(QStringLiteral("Set password\u2026"), {}, [this, user] { askPassword(user); });
        menu->addEntry(QStringLiteral("Remove"), {}, [this, user] { askRemoval(user); });
        return menu;
    }

    // Reads the list again; `reloaded` and `failed` run while the page lives.
    void reloadUsers(std::function<void()> reloaded, std::function<void(std::exception_ptr)> failed) {
        QPointer<SettingsState> state(&state_);
        state_.tasks().start([] { return settingsadmin::fetchUsers(); },
                             [state, reloaded = std::move(reloaded)](std::vector<AdminUser> users) {
                                 if (!state) return;
                                 state->setUsers(std::move(users));
                                 if (reloaded) reloaded();
                             },
                             std::move(failed));
    }

    // A change of one account, then the list read again; one prefix for both failures.
    void changeThenReload(std::function<void()> change, QString failurePrefix) {
        QPointer<PeopleCardWidget> self(this);
        const auto failed = [self, failurePrefix](std::exception_ptr error) {
            if (self) self->saver_.toastError(failurePrefix, error);
        };
        state_.tasks().start(
            std::move(change),
            [self, failed] {
                if (self) self->reloadUsers({}, failed);
            },
            [self, failed](std::exception_ptr error) {
                if (self) self->rereadIfUnknown(error);
                failed(error);
            });
    }

    // The server may still make a change that got no answer: the list tells, once
    // it answers.
    void rereadIfUnknown(std::exception_ptr error) {
        if (!outcomeUnknown(error)) return;
        QPointer<PeopleCardWidget> self(this);
        rereadWhenServerAnswers(state_.model(), this, [self] {
            if (self) self->reloadUsers({}, {});
        });
    }

    void addUser() {
        if (formRefused()) return;
        const auto email = email_->text().toStdString();
        const auto name = name_->text().toStdString();
        const auto role = role_->itemData(std::max(0, role_->currentIndex())).toString().toStdString();
        const auto password = password_->text().toStdString();
        QPointer<PeopleCardWidget> self(this);
        state_.tasks().start([email, name, role, password] { settingsadmin::addUser(email, name, role, password); },
                             [self] {
                                 if (!self) return;
                                 self->clearForm();
                                 self->reloadUsers(
                                     [self] {
                                         if (self) self->saver_.toast(QStringLiteral("User added"), false);
                                     },
                                     [self](std::exception_ptr error) {
                                         if (self)
                                             self->saver_.toastError(
                                                 QStringLiteral("User added \u2014 could not reload the list: "),
                                                 error);
                                     });
                             },
                             [self](std::exception_ptr error) {
                                 if (!self) return;
                                 self->rereadIfUnknown(error);
                                 self->saver_.toastError(QStringLiteral("Could not add the user: "), error);
                             });
    }

    void clearForm() {
        email_->clear();
        name_->clear();
        password_->clear();
        role_->setCurrentIndex(role_->findData(QStringLiteral("user")));
    }

    void signInAs(const AdminUser& user) {
        QPointer<AppModel> model(&state_.model());
        QPointer<SettingsSaver> saver(&saver_);
        const auto id = user.id;
        state_.tasks().start([id] { settingsadmin::signInAs(id); },
                             [model] {
                                 if (model) model->bootstrap();  // everything again, as that member
                             },
                             [saver](std::exception_ptr error) {
                                 if (saver)
                                     saver->toastError(QStringLiteral("Could not sign in as that user: "), error);
                             });
    }

    void toggleRole(const AdminUser& user) {
        const std::string role = userIsAdmin(user) ? "user" : "admin";
        const auto id = user.id;
        changeThenReload([id, role] { settingsadmin::setUserRole(id, role); },
                         QStringLiteral("Could not change the role: "));
    }

    void askPassword(const AdminUser& user) {
        const auto id = user.id;
        QPointer<PeopleCardWidget> self(this);
        auto* sheet = new UserPasswordSheet(user, [self, id](const QString& password) {
            if (self) self->setPassword(id, password.toStdString());
        });
        sheet->present(this);
    }

    void setPassword(std::int64_t id, std::string password) {
        QPointer<SettingsSaver> saver(&saver_);
        state_.tasks().start([id, password = std::move(password)] { settingsadmin::setUserPassword(id, password); },
                             [saver] {
                                 if (saver) saver->toast(QStringLiteral("Password changed"), false);
                             },
                             [saver](std::exception_ptr error) {
                                 if (saver) saver->toastError(QStringLiteral("Could not change password: "), error);
                             });
    }

    void askRemoval(const AdminUser& user) {
        auto* alert = design::AlertSheet::open(this,
                                               {QStringLiteral("Remove this user?"),
                                                removeUserMessage(user),
                                                {},
                                                {{QStringLiteral("Cancel"), design::AlertButton::Role::cancel},
                                                 {QStringLiteral("Remove"), design::AlertButton::Role::destructive}}},
                                               QStringLiteral("qv.settings.removeUser"));
        const auto id = user.id;
        connect(alert, &design::AlertSheet::chosen, this, [this, id](int index) {
            if (index != 1) return;
            changeThenReload([id] { settingsadmin::removeUser(id); }, QStringLiteral("Could not remove the user: "));
        });
    }

    PageContext& page_;
    SettingsState& state_;
    SettingsSaver& saver_;
    design::QuorvelToggle* signups_;
    design::StyledLabel* failure_;
    QVBoxLayout* rows_;
    QWidget* form_;
    QLineEdit* email_;
    design::StyledLabel* emailNote_;
    QLineEdit* name_;
    design::PopUpButton* role_;
    QLineEdit* password_;
    design::StyledLabel* passwordNote_;
    design::QVBtn* add_;
};

}  // namespace

QWidget* makePeopleCard(SettingsCardContext& context, QWidget* parent) { return new PeopleCardWidget(context, parent); }

}  // namespace qv::app::pages::settings
