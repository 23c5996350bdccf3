#pragma once
// The strip under the top bar that tells a member what is still missing
// before the server can record and command their cars — a connection to
// the car maker, a renewed one, cars, or the virtual key — and offers the
// one next step. It renders the car list's set-up state and takes no space
// when nothing is missing; its sheets and alert outlive a state that turns
// "ready" meanwhile.
//
//   ╭──────────────────────────────────────────────────╮
//   │ ⚡︎  Headline                                       │  14 inside, 16 / 8 around
//   │    Detail, wrapping                               │
//   │ [ action ] [ action ]                             │
//   ╰──────────────────────────────────────────────────╯

#include <QPointer>
#include <QWidget>
#include <optional>

#include "app/shell/TeslaSetupBannerModel.h"

class QVBoxLayout;

#include "app/kit/AlertSheet.h"

namespace qv::design {
class QVBtn;
class StyledLabel;
}  // namespace qv::design

namespace qv::app {
class AppModel;
}

namespace qv::app::shell {

class TeslaSetupBanner : public QWidget {
    Q_OBJECT
public:
    explicit TeslaSetupBanner(AppModel& model, QWidget* parent = nullptr);

    const std::optional<BannerLook>& look() const { return look_; }
    bool busy() const { return busy_; }
    design::AlertSheet* alert() const { return alert_; }

    // The banner's actions, as its buttons run them.
    void connectTesla();
    void checkKey();
    void manageAccounts();
    void shareKeyLink();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void follow();
    void rebuildActions();
    void setBusy(bool busy);
    void showMessage(const QString& text);

    AppModel& model_;
    std::optional<BannerLook> look_;
    bool busy_ = false;
    bool signInOpen_ = false;
    design::StyledLabel* headline_;
    design::StyledLabel* detail_;
    QWidget* actions_;
    QPointer<design::AlertSheet> alert_;
};

}  // namespace qv::app::shell
