#pragma once
// The intro: eight pages that show what the application does and take the
// newcomer's first choices (look, comfort, permissions, notification plan).
// A top bar with the logo, the sound toggle and Skip; the paged strip; the
// dots with Previous, Continue and, on the last page for a visitor, "Try the
// live demo". The arrow keys page, Enter continues, Escape skips.
// `onFinish(true)`: the member asked for the live demo; false: done.
//
//   ┌ logo QUORVEL ·························· 🔊  Skip ┐  44
//   │                 page strip                        │
//   │               ● ━━ ● ● ● ● ● ●                     │
//   │            [ Try the live demo ]                  │  last page, visitor
//   └        [‹] [        Continue         ]            ┘  ≤ 366 wide

#include <QVariantAnimation>
#include <QWidget>
#include <functional>

#include "app/intro/IntroPermissions.h"

namespace qv::app {
class AppModel;
}

namespace qv::app::pages {

class IntroButton;
class IntroComfort;
class IntroDots;
class IntroPager;
class IntroScaffold;

class IntroView : public QWidget {
    Q_OBJECT
public:
    // `permissionSources`: where the permissions page reads its permissions
    // (empty: the desktop's own).
    IntroView(AppModel& model, std::function<void(bool demo)> onFinish, QWidget* parent = nullptr,
              std::function<IntroPermissionSources()> permissionSources = {});
    ~IntroView() override;

    IntroPager* pager() const { return pager_; }
    IntroButton* continueButton() const { return continue_; }
    IntroButton* previousButton() const { return previous_; }
    IntroButton* demoButton() const { return demo_; }
    IntroButton* skipButton() const { return skip_; }
    IntroButton* soundButton() const { return soundToggle_; }
    IntroDots* dots() const { return dots_; }
    bool sound() const { return sound_; }

    void goTo(int page);
    void continueOn();
    void skip();
    void toggleSound();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* makeTopBar();
    QWidget* makeBottomBar();
    void makePages(const std::function<IntroPermissionSources()>& permissionSources);
    void followIndex(bool animated);
    void followAuthed();
    void syncSoundtrack();
    void setSound(bool on);
    void setGentleMotion(bool on);
    void finish(bool demo);

    AppModel& model_;
    std::function<void(bool)> onFinish_;
    bool sound_;
    IntroPager* pager_ = nullptr;
    IntroDots* dots_ = nullptr;
    IntroButton* soundToggle_ = nullptr;
    IntroButton* skip_ = nullptr;
    IntroButton* previous_ = nullptr;
    IntroButton* continue_ = nullptr;
    IntroButton* demo_ = nullptr;
    IntroComfort* comfort_ = nullptr;
    std::vector<IntroScaffold*> scaffolds_;
    QVariantAnimation skipFade_;
    QVariantAnimation demoFade_;
    bool shown_ = false;
};

}  // namespace qv::app::pages
