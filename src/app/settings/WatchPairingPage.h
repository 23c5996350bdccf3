#pragma once
// The watch pairing page, pushed over the settings: on request it gets a
// one-time code from the server and shows it in large digits with a live
// countdown to its expiry, and explains the three steps on the watch. The
// demo gets a notice instead. Nothing is asked when the page opens, and
// nothing of it survives the page.

#include <functional>

#include "app/page/Page.h"
#include "app/services/SettingsAccountServer.h"
#include "app/settings/WatchCodeClock.h"

class QTimer;

namespace qv::design {
class QVBtn;
class StyledLabel;
}  // namespace qv::design

namespace qv::app {
class PageRegistry;
struct PageContext;
}  // namespace qv::app

namespace qv::app::pages {

namespace settings {
struct SettingsCardContext;
}

class WatchCountdownBar;

class WatchPairingPage : public Page {
    Q_OBJECT
public:
    WatchPairingPage(PageContext& context, QWidget* parent = nullptr);

    void requestCode();
    // Seconds on the page's clock; tests set their own.
    void setClock(std::function<double()> now);
    void tick();
    // Shows a code and an error as a request would have left them (the gallery).
    void showState(WatchCodeHeld held, QString error);

    const WatchCodeHeld& held() const { return held_; }
    bool busy() const { return busy_; }
    QString codeText() const;
    QString countdownText() const;
    QString buttonTitle() const;
    QString errorText() const;

private:
    void show();

    PageContext& context_;
    SettingsAccountServer account_;
    std::function<double()> clock_;
    double now_ = 0;
    WatchCodeHeld held_;
    bool busy_ = false;
    QString error_;
    QTimer* ticker_;
    design::StyledLabel* code_ = nullptr;
    QWidget* countdown_ = nullptr;
    WatchCountdownBar* bar_ = nullptr;
    design::StyledLabel* remaining_ = nullptr;
    design::QVBtn* button_ = nullptr;
    design::StyledLabel* errorLabel_ = nullptr;
};

void registerWatchPairingPage(PageRegistry& registry);

// The section's one row: "Pair Apple Watch", which pushes the page.
QWidget* makeWatchSectionRow(settings::SettingsCardContext& context, QWidget* parent);

}  // namespace qv::app::pages
