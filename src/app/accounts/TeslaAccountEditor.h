#pragma once
// One account's card on the accounts page: its name, owner, connection
// badge and call counts, "Disconnect & remove…", on the member's own
// accounts the developer application's form and the sign-in button, then
// its cars with their removal buttons, the revocation link and its caption.
// The card saves the form itself; the page does the rest through the
// actions it hands over.

#include <QPointer>
#include <QWidget>
#include <functional>

#include "app/kit/AlertSheet.h"
#include "core/model/TeslaAccounts.h"

class QLineEdit;

namespace qv::design {
class PopUpButton;
class QVBtn;
}  // namespace qv::design

namespace qv::app {
class AppModel;
}

namespace qv::app::pages {

class TeslaAccountEditor : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> onChange;   // the page reloads
        std::function<void()> onConnect;  // the page opens the sign-in
        std::function<void()> onRemove;   // the page asks to disconnect
    };
    TeslaAccountEditor(AppModel& model, TeslaAccountFull account, Actions actions, QWidget* parent = nullptr);

    const TeslaAccountFull& account() const { return account_; }
    QString clientId() const;
    QString clientSecret() const;
    QString region() const { return region_; }
    void setRegion(const QString& region);
    bool saving() const { return saving_; }
    // Sends the form, as "Save" does.
    void save();
    design::AlertSheet* problemAlert() const { return problem_; }

private:
    QWidget* makeHeader();
    QWidget* makeCredentialsForm();
    void setSaving(bool saving);

    AppModel& model_;
    TeslaAccountFull account_;
    Actions actions_;
    QLineEdit* clientId_ = nullptr;
    QLineEdit* clientSecret_ = nullptr;
    design::QVBtn* saveButton_ = nullptr;
    QString region_;
    bool saving_ = false;
    QPointer<design::AlertSheet> problem_;
};

}  // namespace qv::app::pages
