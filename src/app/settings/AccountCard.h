#pragma once
// The "Account" section: who is signed in, with which role, on which server,
// whether a password protects the account, the password dialog and
// "Sign out"; below it, under "Delete account", what this member can do
// about deleting the account (the demo and a shared link can't; a personal
// account asks for confirmation, then deletes for good and signs out).

#include <QWidget>
#include <optional>

#include "app/services/SettingsAccountServer.h"
#include "core/model/User.h"

namespace qv::design {
class QVBtn;
class StyledLabel;
}  // namespace qv::design

namespace qv::app::pages {

namespace settings {
struct SettingsCardContext;
class SettingsState;
class SettingsSaver;
}  // namespace settings

// Which of the three deletion contents a member gets.
enum class DeletionKind { demo, sharedLink, personal };
DeletionKind deletionKindOf(bool isDemo, const std::optional<User>& user);

// The "Server" row: the host of the stored address as the address spells
// it, or "—" without one.
QString serverHostText(const std::optional<std::string>& storedServerURL);

class AccountCard : public QWidget {
    Q_OBJECT
public:
    AccountCard(settings::SettingsCardContext& context, QWidget* parent = nullptr);

    QString passwordButtonTitle() const;
    QString passwordNote() const;
    DeletionKind deletionKind() const { return deletionKind_; }
    bool deleting() const { return deleting_; }

    void askOwnPassword();
    void askAccountDeletion();

private:
    void refill();
    void deleteAccount();
    void signOut();

    AppModel& model_;
    settings::SettingsState& state_;
    settings::SettingsSaver& saver_;
    SettingsAccountServer account_;
    design::StyledLabel* email_;
    design::StyledLabel* role_;
    design::StyledLabel* server_;
    design::StyledLabel* note_;
    design::QVBtn* password_;
    QWidget* demoBlock_;
    QWidget* linkBlock_;
    QWidget* personalBlock_;
    design::StyledLabel* requestNote_;
    design::QVBtn* delete_;
    DeletionKind deletionKind_ = DeletionKind::sharedLink;
    bool deleting_ = false;
    bool protectedAccount_ = true;
};

}  // namespace qv::app::pages
