// The server's outgoing mail: where it sends from, the account and its
// password (typed here, never shown back, cleared after a save and when the
// page closes), the two addresses of the installation's own notices, and a
// test message.

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

#include "app/design/Palette.h"
#include "app/design/Spacing.h"
#include "app/design/TextStyles.h"
#include "app/design/ToggleStyle.h"
#include "app/kit/PushButton.h"
#include "app/model/AppModel.h"
#include "app/model/ErrorText.h"
#include "app/model/WriteOutcome.h"
#include "app/services/SettingsAdminServer.h"
#include "app/settings/AdminCardParts.h"
#include "app/settings/AdminSettingsCards.h"
#include "app/settings/AdminSettingsTexts.h"
#include "app/settings/SettingsCard.h"
#include "app/settings/SettingsSaver.h"
#include "app/settings/SettingsState.h"
#include "app/shared/FieldRules.h"
#include "core/model/Mail.h"
#include "core/model/User.h"
#include "core/text/LocaleNumbers.h"

namespace qv::app::pages::settings {
namespace {

constexpr double kTestSeconds = 3;
constexpr int kPortFieldWidth = 140;
constexpr std::int64_t kDefaultMailPort = 465;
constexpr std::int64_t kHighestPort = 65535;

// The server's port as a whole number; one that is not gives the default.
std::int64_t mailPort(const std::optional<double>& port) {
    if (!port || !std::isfinite(*port) || *port < 0 || *port > std::numeric_limits<std::int32_t>::max())
        return kDefaultMailPort;
    return static_cast<std::int64_t>(std::trunc(*port));
}

QString mailText(const std::optional<std::string>& value) { return QString::fromStdString(value.value_or("")); }

class MailCardWidget : public QWidget {
public:
    MailCardWidget(SettingsCardContext& context, QWidget* parent)
        : QWidget(parent), state_(context.state), saver_(context.saver) {
        setObjectName(QStringLiteral("qv.settings.mail"));
        auto* column = adminCardColumn(this);
        status_ = adminCaption({}, this);
        status_->setObjectName(QStringLiteral("qv.settings.mailStatus"));
        column->addWidget(status_);
        host_ = adminField(QStringLiteral("SMTP server"), QStringLiteral("smtp.example.com"), column, this);
        hostNote_ = adminFieldNote(host_, column, this);
        auto* portRow = new QHBoxLayout;
        auto* portColumn = new QVBoxLayout;
        port_ = adminField(QStringLiteral("Port"), QStringLiteral("465"), portColumn, this);
        port_->parentWidget()->setMaximumWidth(kPortFieldWidth);  // its well: five digits, not the card's width
        portRow->addLayout(portColumn);
        portRow->addSpacing(design::spacing::kLarge);
        secure_ = new design::QuorvelToggle(QStringLiteral("Implicit TLS"), true, this);
        secure_->setCheckable(true);
        portRow->addWidget(secure_, 0, Qt::AlignBottom);
        portRow->addStretch(1);
        column->addLayout(portRow);
        portNote_ = adminFieldNote(port_, column, this);
        user_ = adminField(QStringLiteral("Username"), {}, column, this);
        password_ = adminField(QStringLiteral("Password"), {}, column, this, true, &passwordLabel_);
        from_ = adminField(QStringLiteral("From \u2014 Quorvel <quorvel@example.com>"), {}, column, this);
        adminEmail_ = adminField(QStringLiteral("Operator notices to"), {}, column, this);
        adminEmailNote_ = adminFieldNote(adminEmail_, column, this);
        supportEmail_ = adminField(QStringLiteral("Bug reports to"), {}, column, this);
        supportEmailNote_ = adminFieldNote(supportEmail_, column, this);
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(adminButton(
            QStringLiteral("Save email settings"), [this] { save(); }, this));
        buttons->addWidget(adminButton(
            QStringLiteral("Send test"), [this] { sendTest(); }, this));
        buttons->addStretch(1);
        column->addLayout(buttons);

        show(SmtpInfo{});
        connect(&state_, &SettingsState::filled, this, &MailCardWidget::fill);
        if (state_.hydrated()) fill();
    }

    ~MailCardWidget() override { password_->clear(); }

private:
    void fill() {
        const auto& settings = state_.settings();
        if (settings && settings->smtp) show(*settings->smtp);
    }

    void show(const SmtpInfo& smtp) {
        const bool configured = smtp.configured.value_or(false);
        showSetUpLine(status_,
                      configured ? QStringLiteral("Outgoing email is configured and working.")
                                 : QStringLiteral("Not configured yet \u2014 welcome emails, password resets and email "
                                                  "alerts stay off until it is."),
                      configured);
        host_->setText(mailText(smtp.host));
        port_->setText(QString::number(mailPort(smtp.port)));
        {
            const QSignalBlocker blocker(secure_);
            secure_->setChecked(smtp.secure.value_or(true));
        }
        user_->setText(mailText(smtp.user));
        from_->setText(mailText(smtp.from));
        adminEmail_->setText(mailText(smtp.admin_notify_email));
        supportEmail_->setText(mailText(smtp.support_email));
        passwordLabel_->setSourceText(smtp.has_pass.value_or(false) ? QStringLiteral("Password (kept if blank)")
                                                                    : QStringLiteral("Password"));
    }

    // Every box that refuses says why beside it, all at once; nothing is sent
    // while one does.
    void save() {
        const char separator = localeDecimalSeparator();
        auto port = formrules::readWholeNumber(port_->text().toStdString(), 1, kHighestPort, separator);
        if (!port.value && port.problem.empty()) port.problem = "Enter the port, such as 465 or 587.";
        bool refused = showFieldProblem(portNote_, port.problem);
        refused |= showFieldProblem(hostNote_, formrules::hostProblem(host_->text().toStdString()));
        refused |= showFieldProblem(adminEmailNote_, formrules::emailProblem(adminEmail_->text().toStdString()));
        refused |= showFieldProblem(supportEmailNote_, formrules::emailProblem(supportEmail_->text().toStdString()));
        if (refused) return;
        MailForm form;
        form.host = host_->text().toStdString();
        form.port = *port.value;
        form.secure = secure_->isChecked();
        form.user = user_->text().toStdString();
        form.password = password_->text().toStdString();
        form.from = from_->text().toStdString();
        form.adminEmail = adminEmail_->text().toStdString();
        form.supportEmail = supportEmail_->text().toStdString();
        SettingsSaver::Words words;
        words.success = QStringLiteral("Email settings saved");
        words.failurePrefix = QStringLiteral("Could not save email settings: ");
        saver_.savePatch(mailPatch(form), words, [this] {
            password_->clear();
            state_.reload();  // the status line and the password's label follow the server
        });
    }

    void sendTest() {
        const auto& user = state_.model().user();
        const auto to =
            mailTestRecipient(adminEmail_->text().toStdString(), user && user->email ? *user->email : std::string());
        if (!to) return;
        QPointer<SettingsSaver> saver(&saver_);
        state_.tasks().start([to = *to] { settingsadmin::sendTestMail(to); },
                             [saver, to = *to] {
                                 if (saver)
                                     saver->toast(QStringLiteral("Test sent to ") + QString::fromStdString(to), false,
                                                  kTestSeconds);
                             },
                             [saver](std::exception_ptr error) {
                                 if (saver)
                                     saver->toast(QString::fromStdString(WriteOutcome::of(error).line("Send failed: ")),
                                                  !outcomeUnknown(error), kTestSeconds);
                             });
    }

    SettingsState& state_;
    SettingsSaver& saver_;
    design::StyledLabel* status_;
    QLineEdit* host_;
    design::StyledLabel* hostNote_;
    QLineEdit* port_;
    design::StyledLabel* portNote_;
    design::QuorvelToggle* secure_;
    QLineEdit* user_;
    QLineEdit* password_;
    design::StyledLabel* passwordLabel_;
    QLineEdit* from_;
    QLineEdit* adminEmail_;
    design::StyledLabel* adminEmailNote_;
    QLineEdit* supportEmail_;
    design::StyledLabel* supportEmailNote_;
};

}  // namespace

QWidget* makeMailCard(SettingsCardContext& context, QWidget* parent) { return new MailCardWidget(context, parent); }

}  // namespace qv::app::pages::settings
