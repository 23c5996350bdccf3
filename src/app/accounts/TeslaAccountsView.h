#pragma once
// The car accounts page's body: the connect card (connect, the redirect
// address for administrators, the account cards, adding an account), the
// installation card where the server may register as a partner, and the
// page's sheets and alerts (web sign-in, disconnect, its result, failures).
// The signed-in member's own page, or — for an administrator — another
// member's. The page and the set-up banner's sheet both show it.
//
//   ╭ connect card ───────────────────────────────╮
//   │ ⛟ TESLA ACCOUNTS              2 total       │
//   │ explanation                                 │
//   │ [ Connect Tesla ]   (own page only)         │
//   │ ▸ Developer connection settings  (admins)   │
//   │ ╭ account card ╮ …                          │
//   │ ▸ Use a separate Tesla developer app (admins)│
//   ╰─────────────────────────────────────────────╯
//   ╭ installation card (when the server may register) ╮

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/accounts/TeslaAccountsRules.h"
#include "app/model/Tasks.h"
#include "core/model/CarRemoval.h"
#include "core/model/TeslaAccounts.h"

class QLineEdit;
class QVBoxLayout;

namespace qv::design {
class AlertSheet;
class QVBtn;
class Segment;
class StyledLabel;
}  // namespace qv::design

namespace qv::app {
class AppModel;
}

namespace qv::app::pages {

class TeslaAccountsView : public QWidget {
    Q_OBJECT
public:
    TeslaAccountsView(AppModel& model, std::optional<std::int64_t> ownerId, QWidget* parent = nullptr);

    std::optional<std::int64_t> ownerId() const { return ownerId_; }
    // Another member's page (or the own one with none); reloads.
    void setOwner(std::optional<std::int64_t> ownerId);

    // Reloads the accounts; `done` runs when the load ended, however it ended
    // (an answer, a failure, or a later load that replaced it).
    void load(std::function<void()> done = {});
    // What a load brought, or why it failed (the accounts shown stay).
    void present(TeslaAccountsFull data);
    void loadFailed(const QString& reason);

    const std::optional<TeslaAccountsFull>& data() const { return data_; }
    std::vector<TeslaAccountFull> shownAccounts() const;
    const PartnerFields& partner() const { return partner_; }
    QString loadProblem() const { return loadProblem_; }
    bool connectBusy() const { return connectBusy_; }
    bool removingBusy() const { return removingBusy_; }
    bool addBusy() const { return addBusy_; }
    // A sign-in went to the browser and the page waits for it; the note it shows.
    QString browserSignInNote() const;

    // The page's actions, as its buttons run them.
    void connectTesla();
    void startSignIn(const TeslaAccountFull& account);
    design::AlertSheet* confirmRemoval(const TeslaAccountFull& account);
    void removeAccount(const TeslaAccountFull& account, bool deleteHistory);
    void addAccount(const QString& label);
    void saveDomain(const QString& domain);
    void chooseRedirectMode(const QString& mode);
    void checkRegistration();
    void registerPartner();

signals:
    // A load ended (tests and the gallery wait for it).
    void loaded();

private:
    void rebuild();
    void rebuildPartner();
    QWidget* makeConnectCard();
    QWidget* makePartnerCard();
    // `created`: the account a "Connect Tesla" just made, removed again when
    // the sign-in is given up; `account`: the one an account's own sign-in
    // is for.
    void openSignIn(const QString& path, std::optional<std::int64_t> created = std::nullopt,
                    std::optional<std::int64_t> account = std::nullopt);
    void reloadAfterSignIn();
    void fail(std::exception_ptr error);
    void setRegBusy(bool busy, const std::optional<std::string>& status);
    // A check or registration settled: the buttons free, and the status it
    // showed while running gone when no answer replaced it.
    void endRegBusy(const std::optional<std::string>& before, const std::string& shown);
    void setConnectBusy(bool busy);
    void setAddBusy(bool busy);
    void setRemovingBusy(bool busy);

    AppModel& model_;
    std::optional<std::int64_t> ownerId_;
    std::optional<TeslaAccountsFull> data_;
    PartnerFields partner_;
    QString loadProblem_;
    QString newLabel_;
    bool connectBusy_ = false;
    bool removingBusy_ = false;
    bool addBusy_ = false;
    bool regBusy_ = false;
    bool signInOpen_ = false;
    // The account whose sign-in the browser has (0: not known), until a load
    // finds it connected.
    std::optional<std::int64_t> browserSignIn_;

    QWidget* content_;
    QVBoxLayout* connectSlot_;
    QVBoxLayout* partnerSlot_;
    QPointer<design::QVBtn> connectButton_;
    QPointer<design::QVBtn> addButton_;
    bool shownAdmin_ = false;
    std::optional<std::int64_t> shownUser_;
    design::StyledLabel* problemLine_;
    TaskRunner loader_{this};
};

}  // namespace qv::app::pages
