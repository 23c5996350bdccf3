#pragma once
// "Tunnel": publishing the server on the internet without opening a router
// port. The status, the three steps (the client program, the account, the
// tunnel), the mode and autostart, start, restart and stop (stopping asks
// first: it cuts remote access, this app's included) and the client's last
// log lines. Each action applies the status its answer brings. The actions
// run in the model's group: one leaving the page still reaches the server,
// and its outcome is a notice where the member is then.

#include <QPointer>
#include <optional>
#include <string>

#include "app/admin/ActionGate.h"
#include "app/admin/OperationsLook.h"
#include "app/kit/AlertSheet.h"
#include "app/model/Tasks.h"
#include "app/shared/AdminPageFrame.h"
#include "core/model/Tunnel.h"

class QLineEdit;
class QVBoxLayout;

namespace qv::design {
class QuorvelToggle;
class QVBadge;
class QVBtn;
class Segment;
}  // namespace qv::design

namespace qv::app::pages {

class TunnelPage : public AdminPageFrame {
    Q_OBJECT
public:
    static constexpr AdminPageName kName{"Tunnel", "cloud"};

    explicit TunnelPage(PageContext& context, QWidget* parent = nullptr);

    void load(std::function<void()> done = {}) override;
    // What a load or an action brought (nothing changes without a status),
    // or why a load failed.
    void apply(const std::optional<TunnelStatus>& status);
    void loadFailed(const QString& reason);
    void download();
    void startLogin();
    void cancelLogin();
    void create();
    void chooseMode(const std::string& mode);
    void setAutostart(bool on);
    void start();
    void restart();
    // Asks first; `stop` sends.
    void askStop();
    void stop();

    const std::optional<TunnelStatus>& status() const { return status_; }
    // An action is running, started here or from an earlier visit to the page.
    bool busy() const;
    QString note() const { return note_; }
    QLineEdit* hostnameField() const { return hostname_; }
    QLineEdit* nameField() const { return name_; }
    // Why "Create" waits; empty when it may be pressed.
    QString createNote() const;
    // Why the hostname was refused; empty when it was not.
    QString hostNote() const;
    design::QuorvelToggle* autostartToggle() const { return autostart_; }
    design::QVBadge* stateBadge() const { return badge_; }
    design::AlertSheet* confirmation() const { return confirm_; }
    QString logText() const;

private:
    // What one action says: while it runs (may be empty), and away from the
    // page once it went through or failed.
    struct Step {
        QString busyText;
        std::string doneText;
        std::string failedText;
        std::string control;  // the button that starts it, which spins meanwhile; empty: none
        // Where its note stands: beside the control that started it.
        enum class Place { status, client, account, create, running } place = Place::status;
    };
    void run(const Step& step, std::function<std::optional<TunnelStatus>()> operation);
    void rebuild();

    std::optional<TunnelStatus> status_;
    bool hydrated_ = false;
    ActionGate* gate_ = nullptr;  // the page's one action at a time, which outlives it
    QString note_;
    Step::Place notePlace_ = Step::Place::status;
    // The note says the server gave no answer: the next status disproves it.
    bool noteUnanswered_ = false;
    TaskRunner loader_{this};

    design::QVBadge* badge_ = nullptr;
    QVBoxLayout* statusRows_ = nullptr;
    QVBoxLayout* clientRows_ = nullptr;
    QVBoxLayout* accountRows_ = nullptr;
    QVBoxLayout* createRows_ = nullptr;
    QLineEdit* hostname_ = nullptr;
    design::StyledLabel* hostNote_ = nullptr;
    QLineEdit* name_ = nullptr;
    design::QVBtn* create_ = nullptr;
    design::StyledLabel* createNote_ = nullptr;
    design::Segment* mode_ = nullptr;
    QVBoxLayout* runRows_ = nullptr;
    design::QuorvelToggle* autostart_ = nullptr;
    QWidget* logCard_ = nullptr;
    design::StyledLabel* log_ = nullptr;
    QPointer<design::AlertSheet> confirm_;
};

}  // namespace qv::app::pages
