#pragma once
// The sign-in page that the root view shows while nobody is signed in: sign
// in, create an account, ask for a reset mail or enter the read-only demo,
// all against the one server of `hostedServerURL`, or, when the run was
// given none, against the address the member types into the page's server
// field. A success hands the member to the app model, which turns `authed`
// on.
//
// The page fits the default window without scrolling (it tightens its
// spacing in a short window) and holds still while messages and hints come
// and go: a wide page is centred by its resting height, the brand panel by
// the card's resting height, and what comes or goes opens and closes in
// place below.
//
// Wide (760 points and more):             Narrow:
//   ◆ Quorvel                      (◐)      ◆ Quorvel            (◐)
//   A little closer    ╭──────────╮         ╭──── car scene ────╮
//   to your Tesla.     │ form     │         ╰───────────────────╯
//   ╭── car scene ──╮  │ card     │         ╭──── form card ────╮
//   ╰───────────────╯  │          │         ╰───────────────────╯
//   Drive · Charging   ╰──────────╯           Privacy · Terms
//            Privacy · Terms · site

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/services/SessionService.h"
#include "app/signin/LoginLogic.h"
#include "core/model/User.h"

class QBoxLayout;
class QLabel;
class QVBoxLayout;

namespace qv::app {
class AppModel;
}  // namespace qv::app

namespace qv::design {
class QuietScrollArea;
class Reveal;
class Segment;
class StyledLabel;
}  // namespace qv::design

namespace qv::app::pages {

class CarScene;
class DemoButton;
class FieldBlock;
class HintRow;
class MessageBanner;
class RevealButton;
class SubmitButton;
class TextLink;

class LoginView : public QWidget {
    Q_OBJECT
public:
    explicit LoginView(qv::app::AppModel& model, QWidget* parent = nullptr);
    ~LoginView() override;

    // What the page shows (tests, the gallery).
    Mode mode() const { return mode_; }
    bool busy() const { return busy_; }
    bool signupAllowed() const { return signupAllowed_; }
    bool wide() const { return wide_; }
    const std::optional<QString>& error() const { return error_; }
    const std::optional<QString>& info() const { return info_; }
    bool revealed() const { return revealPassword_; }
    // Whether the page asks for the server's address (the run was given none).
    bool asksForServer() const { return asksForServer_; }

    // The page's actions, as its buttons and return keys run them.
    void submit();
    void requestReset();
    void startDemo();
    void setMode(Mode mode);
    void toggleReveal();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildTopBar();
    QWidget* buildBrandPanel();
    QWidget* buildCard();
    QWidget* buildFieldsColumn();
    QWidget* buildDemoSection();
    QWidget* buildFooter();

    void runStartTask();
    void applyLayout(int width);
    // Puts the column and the brand panel where their resting heights say.
    void placeColumn();
    int transientHeight() const;
    void showModeParts(bool animated);
    // The server a request goes to; none (after saying why) when there is none.
    std::optional<std::string> requestServer();
    void refreshForm();
    void refreshModeTexts();
    void setBusy(bool busy);
    void setError(std::optional<QString> text);
    void setInfo(std::optional<QString> text);
    void fieldsEdited();
    void focusField(Field field);
    void handOver(std::optional<User> user, const std::string& server);
    void failed(std::exception_ptr error);
    // The settled step of an attempt: the form comes free when no answer came.
    TaskSettled unanswered(std::shared_ptr<bool> answered);
    void clearSecrets();
    FormInput input() const;

    AppModel& model_;
    Mode mode_ = Mode::Login;
    bool busy_ = false;
    bool signupAllowed_ = true;
    bool revealPassword_ = false;
    bool wide_ = true;
    bool compact_ = false;
    bool asksForServer_ = false;
    bool placing_ = false;
    std::optional<QString> error_;
    std::optional<QString> info_;

    design::QuietScrollArea* scroll_ = nullptr;
    QVBoxLayout* outer_ = nullptr;
    QWidget* column_ = nullptr;
    QVBoxLayout* columnLayout_ = nullptr;
    QBoxLayout* body_ = nullptr;
    QWidget* brandHolder_ = nullptr;  // the brand panel and the room above it
    QWidget* brand_ = nullptr;
    QVBoxLayout* brandLayout_ = nullptr;
    QWidget* topBar_ = nullptr;
    QWidget* footer_ = nullptr;
    QWidget* headline_ = nullptr;
    QWidget* tagline_ = nullptr;
    QWidget* features_ = nullptr;
    CarScene* scene_ = nullptr;
    QWidget* card_ = nullptr;
    QVBoxLayout* cardLayout_ = nullptr;
    QVBoxLayout* demoLayout_ = nullptr;

    design::StyledLabel* title_ = nullptr;
    design::StyledLabel* subtitle_ = nullptr;
    design::Segment* modePicker_ = nullptr;
    FieldBlock* serverBlock_ = nullptr;
    QWidget* serverHolder_ = nullptr;
    FieldBlock* nameBlock_ = nullptr;
    FieldBlock* emailBlock_ = nullptr;
    FieldBlock* passwordBlock_ = nullptr;
    FieldBlock* repeatBlock_ = nullptr;
    RevealButton* reveal_ = nullptr;
    HintRow* lengthHint_ = nullptr;
    HintRow* matchHint_ = nullptr;
    QWidget* forgotRow_ = nullptr;
    MessageBanner* errorBanner_ = nullptr;
    MessageBanner* infoBanner_ = nullptr;
    // What comes and goes, each with the room above it.
    design::Reveal* nameReveal_ = nullptr;
    design::Reveal* repeatReveal_ = nullptr;
    design::Reveal* lengthReveal_ = nullptr;
    design::Reveal* forgotReveal_ = nullptr;
    design::Reveal* matchReveal_ = nullptr;
    design::Reveal* errorReveal_ = nullptr;
    design::Reveal* infoReveal_ = nullptr;
    std::vector<QWidget*> fieldGaps_;  // holders whose room is the fields' spacing
    QWidget* submitHolder_ = nullptr;
    SubmitButton* submit_ = nullptr;
    DemoButton* demo_ = nullptr;
    QWidget* themeButton_ = nullptr;

    SessionService session_{this};
};

}  // namespace qv::app::pages
