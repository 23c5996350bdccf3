// The sign-in page against a private local server: each action's success
// and failure, the return-key chain, the mode switch, the page after a
// failure, the server field of a run given no server, how the page fits
// and holds still, and its motion. Motion is reduced unless a test is about it.

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <algorithm>

#include "app/design/Appearance.h"
#include "app/design/QuietScrollArea.h"
#include "app/design/Reveal.h"
#include "app/design/SystemPrefs.h"
#include "app/kit/Segmented.h"
#include "app/kit/TextWell.h"
#include "app/model/ModelFixture.h"
#include "app/model/ScriptedStream.h"
#include "app/signin/CarScene.h"
#include "app/signin/LoginParts.h"
#include "app/signin/LoginView.h"
#include "app/signin/ServerSetting.h"
#include "core/store/Preferences.h"
#include "core/store/Store.h"

namespace qv::app::pages {
namespace {

using qv::test::settle;
using qv::test::waitUntil;

class LoginViewTest : public app::test::ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        design::SystemPrefs::instance().setReduceMotionForTesting(true);
        model_->setStreamSource(std::make_shared<app::test::ScriptedStream>());
        setServerOverride(server_.url());
        Store::setServerURL(std::nullopt);  // signing in stores the address
        openPage();
        server_.clearRequests();
    }
    void TearDown() override {
        view_.reset();
        setServerOverride(std::nullopt);
        design::SystemPrefs::instance().setReduceMotionForTesting(std::nullopt);
        ModelFixture::TearDown();
    }

    void openPage(int width = 900, int height = 760) {
        view_ = std::make_unique<LoginView>(*model_);
        view_->resize(width, height);
        view_->show();
        view_->activateWindow();
        waitUntil([&] { return view_->isActiveWindow(); }, 500);
        settle(50);
    }

    QLineEdit* field(const char* name) const {
        auto* edit = view_->findChild<QLineEdit*>(QString("login-") + name);
        EXPECT_TRUE(edit) << name;
        return edit;
    }
    template <class T = QWidget>
    T* part(const char* name) const {
        auto* widget = view_->findChild<T*>(name);
        EXPECT_TRUE(widget) << name;
        return widget;
    }
    void pressReturn(QLineEdit* edit) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(edit, &press);
    }
    void fill(const QString& email, const QString& password) {
        field("email")->setText(email);
        field("password")->setText(password);
    }
    std::vector<std::string> sent() const { return paths(); }
    bool waitIdle() {
        return waitUntil([&] { return !view_->busy(); }, 5000);
    }
    // The stored address is the local server's (kept in its normal form).
    bool storedHere() const {
        const auto stored = Store::serverURL();
        return stored && stored->starts_with(server_.url());
    }
    QString errorText() const { return view_->error().value_or(QString()); }
    // Lets the page's layouts settle: until the card stays where it is.
    void settleLayout() {
        QRect before;
        waitUntil(
            [&] {
                settle(15);
                auto* card = part("login-card");
                const QRect now(card->mapTo(view_.get(), QPoint()), card->size());
                const bool still = now == before;
                before = now;
                return still;
            },
            2000);
    }

    std::unique_ptr<LoginView> view_;
};

TEST_F(LoginViewTest, SignInHandsTheMemberToTheModel) {
    fill(QString::fromStdString(server_.email()), QString::fromStdString(server_.password()));
    pressReturn(field("password"));
    EXPECT_TRUE(view_->busy());
    EXPECT_TRUE(part<SubmitButton>("login-submit")->busy());
    EXPECT_FALSE(part<SubmitButton>("login-submit")->isEnabled());
    EXPECT_FALSE(part("login-demo")->isEnabled());
    ASSERT_TRUE(waitUntil([&] { return model_->authed(); }, 5000));
    ASSERT_TRUE(model_->user());
    EXPECT_EQ(model_->user()->email, server_.email());
    EXPECT_TRUE(storedHere());
    EXPECT_TRUE(Store::isSignedIn());
    ASSERT_FALSE(sent().empty());
    EXPECT_EQ(sent().front(), "POST /api/login");
}

// A keyring that answers but stores nothing (locked, or without a default
// collection).
class RefusingKeyring : public MemorySecretStore {
public:
    RefusingKeyring() { setRefuseWrites(true); }
    bool persistent() const override { return true; }
};

TEST_F(LoginViewTest, ASessionTheKeyringRefusedIsToldAtSignInAndNeverNotedAsKept) {
    view_.reset();
    Store::configure({home_.root() / "config", home_.root() / "cache", std::make_shared<RefusingKeyring>(),
                      std::string("com.quorvel")});
    setServerOverride(server_.url());
    openPage();
    std::vector<Notice> notices;
    QObject::connect(model_.get(), &AppModel::noticePosted, model_.get(),
                     [&](const Notice& notice) { notices.push_back(notice); });
    fill(QString::fromStdString(server_.email()), QString::fromStdString(server_.password()));
    pressReturn(field("password"));
    ASSERT_TRUE(waitUntil([&] { return model_->authed(); }, 5000));
    ASSERT_TRUE(waitUntil([&] { return !notices.empty(); }, 2000));
    EXPECT_EQ(notices.front().text, text::kNotKept);
    EXPECT_EQ(notices.front().kind, Notice::Kind::failure);
    EXPECT_TRUE(Store::isSignedIn()) << "signed in for this run";
    EXPECT_FALSE(Store::sessionRemembered());
    EXPECT_FALSE(prefs::get(prefs::sessionKept)) << "the next run must not find a kept session gone";
}

TEST_F(LoginViewTest, TheStartTaskReadsWhetherSignUpIsOfferedFromTheGivenServer) {
    answer("/api/auth", R"({"authed":false,"signup_allowed":false})");
    openPage();
    // The run's address is asked, not stored: only a sign-in stores it.
    EXPECT_FALSE(Store::serverURL());
    ASSERT_TRUE(waitUntil([&] { return !view_->signupAllowed(); }));
    EXPECT_FALSE(part<design::Segment>("login-mode")->isVisible());
    EXPECT_EQ(part<QLabel>("login-title")->text(), "Sign in to Quorvel");

    // A failed check still offers account creation.
    server_.clearFaults();
    answer("/api/auth", "", 500);
    openPage();
    settle(200);
    EXPECT_TRUE(view_->signupAllowed());
    EXPECT_TRUE(part<design::Segment>("login-mode")->isVisible());
}

TEST_F(LoginViewTest, EveryFailureShowsItsTextAndLeavesTheFormAsTyped) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::function<bool(const QString&)> shows;
    } cases[] = {
        {"wrong password", [] {}, [](const QString& shown) { return !shown.isEmpty(); }},
        {"401 without a message", [&] { answer("/api/login", "", 401); },
         [](const QString& shown) { return shown == "That email or password didn't work."; }},
        {"ok false with the server's text",
         [&] { answer("/api/login", R"({"ok":false,"error":"too_many","message":"Slow down"})"); },
         [](const QString& shown) { return shown == "Slow down"; }},
        {"ok false with a known code", [&] { answer("/api/login", R"({"ok":false,"error":"too_many"})"); },
         [](const QString& shown) { return shown == "Too many attempts — wait a few minutes."; }},
        {"an answer without a session", [&] { answer("/api/login", R"({"ok":true,"user":{"email":"x@y"}})"); },
         [](const QString& shown) { return shown == text::kNoSession; }},
        {"server drops the connection",
         [&] {
             server_.fault(Json{{"path", "/api/login"}, {"mode", "drop"}});
         },
         [](const QString& shown) { return shown == "The connection to the server broke."; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server_.clearFaults();
        c.arrange();
        fill("driver@quorvel.test", "not-the-password");
        view_->submit();
        ASSERT_TRUE(waitIdle());
        EXPECT_TRUE(c.shows(errorText())) << errorText().toStdString();
        EXPECT_TRUE(part("login-error")->isVisible());
        EXPECT_FALSE(model_->authed());
        EXPECT_EQ(field("email")->text(), "driver@quorvel.test");
        EXPECT_EQ(field("password")->text(), "not-the-password");
        EXPECT_TRUE(part<SubmitButton>("login-submit")->isEnabled());
        EXPECT_TRUE(storedHere());
        // Editing a field takes the message away.
        field("password")->setText("x");
        EXPECT_FALSE(view_->error());
    }
}

TEST_F(LoginViewTest, ADownServerIsAFailureWithText) {
    server_.stop();
    fill("driver@quorvel.test", "quorvel-demo");
    view_->submit();
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(errorText(), "The server can't be reached.");
    view_->startDemo();
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(errorText(), "The server can't be reached.");
    // The reset confirms whatever happened.
    view_->requestReset();
    ASSERT_TRUE(waitUntil([&] { return view_->info().has_value(); }, 5000));
    EXPECT_EQ(*view_->info(), text::kResetSent);
}

TEST_F(LoginViewTest, SignUpSendsTheNameEvenWhenEmptyAndSignsIn) {
    view_->setMode(Mode::Signup);
    field("email")->setText("new@quorvel.test");
    field("password")->setText("long-enough");
    field("password2")->setText("long-enough");
    view_->submit();
    ASSERT_TRUE(waitUntil([&] { return model_->authed(); }, 5000));
    std::optional<Json> body;
    for (const auto& request : server_.requests())
        if (request["path"] == "/api/signup") body = parseJson(request["body"].get<std::string>());
    ASSERT_TRUE(body);
    EXPECT_EQ(*body, (Json{{"email", "new@quorvel.test"}, {"password", "long-enough"}, {"name", ""}}));
}

TEST_F(LoginViewTest, SignUpFailuresAndMismatchedPasswords) {
    view_->setMode(Mode::Signup);
    field("email")->setText(QString::fromStdString(server_.email()));
    field("password")->setText("long-enough");
    field("password2")->setText("long-enough ");  // a trailing space differs
    view_->submit();
    EXPECT_EQ(errorText(), text::kMismatch);
    EXPECT_FALSE(view_->busy());
    settle(50);
    EXPECT_TRUE(sent().empty());
    field("password2")->setText("long-enough");
    EXPECT_FALSE(view_->error());

    // The sample account exists already: the server's text is shown.
    view_->submit();
    ASSERT_TRUE(waitIdle());
    EXPECT_FALSE(errorText().isEmpty());
    EXPECT_FALSE(model_->authed());
    answer("/api/signup", R"({"ok":false,"error":"signups_disabled"})");
    view_->submit();
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(errorText(), "Account creation is currently unavailable.");
}

TEST_F(LoginViewTest, ResetNeedsAnAtSignAndAnswersAlike) {
    field("email")->setText("driver");
    view_->requestReset();
    EXPECT_EQ(errorText(), text::kNeedEmail);
    EXPECT_EQ(view_->focusWidget(), field("email"));
    settle(50);
    EXPECT_TRUE(sent().empty());

    field("email")->setText("@");
    view_->requestReset();
    EXPECT_FALSE(view_->error());
    ASSERT_TRUE(waitUntil([&] { return view_->info().has_value(); }, 5000));
    EXPECT_EQ(*view_->info(), text::kResetSent);
    EXPECT_TRUE(part("login-info")->isVisible());
    EXPECT_EQ(sent(), std::vector<std::string>{"POST /api/reset/request"});
    EXPECT_FALSE(view_->busy());
}

// The session changes while the server still holds the answer (another
// window signed in, the server was switched): the answer is nobody's, and
// the form comes free instead of staying busy for good.
TEST_F(LoginViewTest, AnAttemptTheSessionDroppedFreesTheForm) {
    server_.fault(Json{{"path", "/demo"}, {"mode", "stall"}, {"ms", 1500}, {"count", 1}});
    view_->startDemo();
    ASSERT_TRUE(waitUntil(
        [&] {
            for (const auto& entry : server_.requests())
                if (entry["path"] == "/demo") return true;
            return false;
        },
        5000));
    EXPECT_TRUE(view_->busy());
    Store::bumpSessionGeneration();
    EXPECT_TRUE(waitUntil([&] { return !view_->busy(); }, 10000));
    EXPECT_FALSE(model_->authed());
    EXPECT_TRUE(part("login-demo")->isEnabled());
}

TEST_F(LoginViewTest, TheDemoSignsInOrSaysItIsNotSetUp) {
    server_.fault(Json{{"path", "/demo"}, {"mode", "status"}, {"status", 503}, {"count", 1}});
    view_->startDemo();
    EXPECT_TRUE(view_->busy());
    view_->startDemo();  // a second tap while one runs does nothing
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(errorText(), "The demo isn't set up on this server yet.");
    EXPECT_FALSE(model_->authed());

    view_->startDemo();
    ASSERT_TRUE(waitUntil([&] { return model_->authed(); }, 5000));
    ASSERT_TRUE(model_->user());
    EXPECT_EQ(model_->user()->name, "Demo visitor");
    int demoRequests = 0;
    for (const auto& request : server_.requests()) demoRequests += request["path"] == "/demo";
    EXPECT_EQ(demoRequests, 2);
}

TEST_F(LoginViewTest, ReturnKeysWalkTheFieldsAndSubmit) {
    // Sign in: email → password → submit.
    fill("driver@quorvel.test", "");
    pressReturn(field("email"));
    EXPECT_EQ(view_->focusWidget(), field("password"));
    pressReturn(field("password"));  // incomplete: focuses the empty password, sends nothing
    EXPECT_EQ(view_->focusWidget(), field("password"));
    EXPECT_FALSE(view_->busy());

    // Create account: name → email → password → repeat → submit.
    view_->setMode(Mode::Signup);
    pressReturn(field("name"));
    EXPECT_EQ(view_->focusWidget(), field("email"));
    pressReturn(field("email"));
    EXPECT_EQ(view_->focusWidget(), field("password"));
    field("password")->setText("long-enough");
    pressReturn(field("password"));
    EXPECT_EQ(view_->focusWidget(), field("password2"));
    EXPECT_FALSE(view_->busy());
    pressReturn(field("password2"));  // empty repeat: stays there
    EXPECT_EQ(view_->focusWidget(), field("password2"));
    field("password2")->setText("long-enough");
    pressReturn(field("password2"));
    EXPECT_TRUE(view_->busy());
    ASSERT_TRUE(waitIdle());
}

TEST_F(LoginViewTest, TheModeSwitchChangesTheFormAndKeepsTheTexts) {
    struct Expect {
        Mode mode;
        const char* title;
        const char* emailLabel;
        const char* passwordPrompt;
        bool signupFields;
    } modes[] = {
        {Mode::Signup, "Create your account", "Email", "Choose a password", true},
        {Mode::Login, "Sign in to Quorvel", "Email or username", "Your password", false},
    };
    fill("a@b", "secret");
    view_->requestReset();
    ASSERT_TRUE(waitUntil([&] { return view_->info().has_value(); }, 5000));
    for (const auto& m : modes) {
        // Through the switch itself, as a click writes it.
        emit part<design::Segment>("login-mode")->selectionWritten(int(m.mode));
        EXPECT_EQ(view_->mode(), m.mode);
        EXPECT_FALSE(view_->info());
        EXPECT_EQ(part<QLabel>("login-title")->text(), m.title);
        EXPECT_EQ(part<FieldBlock>("block-email")->labelText(), m.emailLabel);
        EXPECT_EQ(field("password")->placeholderText(), m.passwordPrompt);
        EXPECT_EQ(part("block-name")->isVisible(), m.signupFields);
        EXPECT_EQ(part("block-password2")->isVisible(), m.signupFields);
        EXPECT_EQ(part("login-forgot")->isVisible(), !m.signupFields);
        EXPECT_EQ(part("login-length-hint")->isVisible(), m.signupFields);
        EXPECT_EQ(part<SubmitButton>("login-submit")->text(), modeTitle(m.mode));
        EXPECT_EQ(field("email")->text(), "a@b");
        EXPECT_EQ(field("password")->text(), "secret");
    }
}

TEST_F(LoginViewTest, HintsRevealAndFocusRing) {
    view_->setMode(Mode::Signup);
    auto* length = part<HintRow>("login-length-hint");
    auto* match = part<HintRow>("login-match-hint");
    field("password")->setText("1234567");
    EXPECT_FALSE(length->met());
    field("password")->setText("12345678");
    EXPECT_TRUE(length->met());
    EXPECT_FALSE(match->isVisible());
    field("password2")->setText("1");
    EXPECT_TRUE(match->isVisible());
    EXPECT_EQ(match->text(), "Passwords don't match yet");
    field("password2")->setText("12345678");
    EXPECT_TRUE(match->met());
    EXPECT_EQ(match->text(), "Passwords match");

    // Revealing keeps the focus where it was and switches both fields.
    field("password2")->setFocus();
    view_->toggleReveal();
    EXPECT_EQ(field("password")->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(field("password2")->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(view_->focusWidget(), field("password2"));
    EXPECT_EQ(part("login-reveal")->accessibleName(), "Hide password");
    view_->setMode(Mode::Login);
    EXPECT_TRUE(view_->revealed());  // outlives the mode switch

    // A click on a well's padding focuses its field; only that well is ringed.
    auto* emailWell = part<FieldBlock>("block-email")->well();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 25), emailWell->mapToGlobal(QPointF(3, 25)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(emailWell, &press);
    EXPECT_EQ(view_->focusWidget(), field("email"));
    if (view_->isActiveWindow()) {
        EXPECT_TRUE(emailWell->ringFocused());
        EXPECT_FALSE(part<FieldBlock>("block-password")->well()->ringFocused());
    }
}

// A run given no server asks for the address on the page instead of
// stopping at "no server": an unusable text says why and sends nothing; a
// good one is where the member signs in, and is kept after the sign-in.
TEST_F(LoginViewTest, WithoutAServerThePageAsksForItsAddress) {
    if (buildDefaultServerURL()) GTEST_SKIP() << "this build names a default server";
    EXPECT_FALSE(view_->asksForServer());
    EXPECT_FALSE(part<FieldBlock>("block-server")->isVisibleTo(view_.get()));
    setServerOverride(std::nullopt);
    openPage();
    ASSERT_TRUE(view_->asksForServer());
    EXPECT_TRUE(field("server")->isVisible());
    EXPECT_FALSE(view_->error());
    fill("driver@quorvel.test", "quorvel-demo");

    struct Case {
        const char* typed;
        const char* says;
    } cases[] = {
        {"", "Enter the server's address."},
        {"ftp://example.org", "The server's address must start with https:// or http://."},
        {"example.org", "The server's address is not a web address (https://…)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        field("server")->setText(QString::fromUtf8(c.typed));
        view_->startDemo();
        EXPECT_EQ(errorText(), QString::fromUtf8(c.says));
        EXPECT_EQ(view_->focusWidget(), field("server"));
        view_->requestReset();
        EXPECT_EQ(errorText(), QString::fromUtf8(c.says));
        view_->submit();
        EXPECT_FALSE(view_->busy());
    }
    settle(50);
    EXPECT_TRUE(sent().empty());

    field("server")->setText(QString::fromStdString(server_.url()));
    view_->submit();
    ASSERT_TRUE(waitUntil([&] { return model_->authed(); }, 5000));
    EXPECT_TRUE(storedHere());
    EXPECT_EQ(sent().front(), "POST /api/login");

    // Signed out again, the page offers the address it was given last.
    openPage();
    EXPECT_EQ(field("server")->text().toStdString(), *Store::serverURL());
}

// The disk refused the address of a sign-in to another server: the keyring
// holds that server's session, the file the old address. Signed out, the page
// offers the server the session belongs to.
TEST_F(LoginViewTest, ASessionKeptForAnotherServerOffersThatServer) {
    if (buildDefaultServerURL()) GTEST_SKIP() << "this build names a default server";
    setServerOverride(std::nullopt);
    Store::setServerURL("https://old.example.org");
    Store::keychainWrite(Store::kSessionCookie, "new-session", std::string("https://new.example.org"));
    Store::bumpSessionGeneration();
    EXPECT_FALSE(Store::isSignedIn());
    openPage();
    ASSERT_TRUE(view_->asksForServer());
    EXPECT_EQ(field("server")->text().toStdString(), "https://new.example.org");
}

TEST_F(LoginViewTest, TheDefaultWindowShowsTheWholeFormAndItHoldsStill) {
    // 1000 × 700, less the menu bar.
    openPage(1000, 676);
    auto* scroll = view_->findChild<design::QuietScrollArea*>();
    ASSERT_TRUE(scroll);
    settleLayout();
    EXPECT_FALSE(scroll->overflows());
    auto at = [&](const char* name) { return part(name)->mapTo(view_.get(), QPoint()); };
    const QPoint headline = at("login-headline");
    const QPoint card = at("login-card");
    const QPoint scene = at("login-car-scene");

    // A failure's message and a reset's note open below; nothing above moves.
    fill("driver@quorvel.test", "not-the-password");
    view_->submit();
    ASSERT_TRUE(waitIdle());
    view_->requestReset();
    ASSERT_TRUE(waitUntil([&] { return view_->info().has_value(); }, 5000));
    settleLayout();
    EXPECT_TRUE(part("login-info")->isVisible());
    EXPECT_EQ(at("login-headline"), headline);
    EXPECT_EQ(at("login-card"), card);
    EXPECT_EQ(at("login-car-scene"), scene);

    // A tall window centres the wide page; a narrow one is one centred column.
    view_->resize(1600, 1000);
    settleLayout();
    const int top = at("login-card").y();
    EXPECT_GT(top, 100);
    view_->resize(700, 900);
    settleLayout();
    const QRect cardRect(at("login-card"), part("login-card")->size());
    EXPECT_NEAR(cardRect.center().x(), 350, 1);
    EXPECT_EQ(part("login-theme")->mapTo(view_.get(), QPoint(part("login-theme")->width(), 0)).x(),
              cardRect.right() + 1);
}

// The mode's fields open on a spring, a hint's colour eases, and the card
// casts its soft shadow.
TEST_F(LoginViewTest, TheFormMovesAndTheCardCastsAShadow) {
    design::SystemPrefs::instance().setReduceMotionForTesting(false);
    openPage(1000, 900);
    auto* name = part("block-name")->parentWidget()->parentWidget();
    auto* opening = qobject_cast<design::Reveal*>(name);
    ASSERT_TRUE(opening);
    EXPECT_FALSE(opening->isVisible());
    view_->setMode(Mode::Signup);
    EXPECT_TRUE(opening->moving());
    opening->animation().setCurrentTime(opening->animation().duration() / 4);
    EXPECT_GT(opening->openness(), 0.0);
    EXPECT_LT(opening->openness(), 1.0);
    EXPECT_LT(opening->currentHeight(), opening->heightForWidth(opening->width()) + 1);
    EXPECT_LT(part("block-name")->mapTo(opening, QPoint()).y(), 0);  // coming down from the top edge
    ASSERT_TRUE(waitUntil([&] { return !opening->moving(); }, 3000));
    EXPECT_EQ(opening->openness(), 1.0);

    auto* length = part<HintRow>("login-length-hint");
    const QColor grey = length->color();
    field("password")->setText("long enough");
    ASSERT_EQ(length->tone().state(), QAbstractAnimation::Running);
    length->tone().setCurrentTime(length->tone().duration() / 2);
    EXPECT_NE(length->color(), grey);
    ASSERT_TRUE(waitUntil([&] { return length->tone().state() != QAbstractAnimation::Running; }, 2000));
    EXPECT_NE(length->color(), grey);

    // Under the card, the page is tinted a little toward the accent.
    settle(50);
    const QImage picture = view_->grab().toImage();
    auto* card = part("login-card");
    const QRect box(card->mapTo(view_.get(), QPoint()), card->size());
    const QColor below = picture.pixelColor(box.center().x(), box.bottom() + 14);
    const QColor away = picture.pixelColor(box.center().x(), picture.height() - 2);
    EXPECT_NE(below, away);
}

TEST_F(LoginViewTest, PasswordsAreForgottenWhenThePageGoesAwayAndTheKeyringNoteShows) {
    view_->setMode(Mode::Signup);
    fill("a@b", "secret");
    field("password2")->setText("secret");
    view_->hide();
    EXPECT_TRUE(field("password")->text().isEmpty());
    EXPECT_TRUE(field("password2")->text().isEmpty());
    EXPECT_EQ(field("email")->text(), "a@b");
    EXPECT_FALSE(field("password")->isUndoAvailable());
    // The test home's secrets live in memory, as without a keyring.
    view_->show();
    EXPECT_TRUE(part("login-keyring-note")->isVisible());
}

TEST_F(LoginViewTest, WideAndNarrowLayouts) {
    struct Case {
        int width;
        bool wide;
        int sceneHeight;
    } cases[] = {{760, true, 270}, {759, false, 132}, {420, false, 132}, {1400, true, 270}};
    auto* card = part("login-card");
    auto cardRight = [&] { return card->mapTo(view_.get(), QPoint(card->width(), 0)).x(); };
    for (const auto& c : cases) {
        view_->resize(c.width, 760);
        // The page fits its content to the new width once the layouts settle.
        waitUntil([&] { return cardRight() <= c.width; }, 1000);
        SCOPED_TRACE(c.width);
        EXPECT_EQ(view_->wide(), c.wide);
        EXPECT_EQ(part("login-headline")->isVisible(), c.wide);
        EXPECT_EQ(part<CarScene>("login-car-scene")->height(), c.sceneHeight);
        EXPECT_EQ(part<CarScene>("login-car-scene")->expanded(), c.wide);
        const int cardWidth = card->width();
        if (c.wide)
            EXPECT_LE(cardWidth, 410);
        else
            EXPECT_LE(cardWidth, 440);
        EXPECT_LE(cardRight(), c.width);
    }
}

TEST_F(LoginViewTest, ACalmSceneShowsTheCarInPlaceAtOnce) {
    design::SystemPrefs::instance().setReduceMotionForTesting(true);
    openPage();
    auto* calm = part<CarScene>("login-car-scene");
    EXPECT_TRUE(calm->calm());
    EXPECT_EQ(calm->arrival(), 1.0);
    design::SystemPrefs::instance().setReduceMotionForTesting(false);
    openPage();
    auto* moving = part<CarScene>("login-car-scene");
    EXPECT_FALSE(moving->calm());
    EXPECT_LT(moving->arrival(), 1.0);
    EXPECT_TRUE(waitUntil([&] { return moving->arrival() == 1.0; }, 2000));
    design::SystemPrefs::instance().setReduceMotionForTesting(std::nullopt);
}

TEST_F(LoginViewTest, TheThemeButtonWalksTheCycle) {
    auto& preference = design::AppearancePreference::instance();
    const std::string before = preference.text().toStdString();
    model_->applyAppearance("dark");
    auto* button = part<QAbstractButton>("login-theme");
    button->click();
    EXPECT_EQ(preference.text(), "auto");
    EXPECT_EQ(button->accessibleName(), "Theme: auto");
    button->click();
    EXPECT_EQ(preference.text(), "space");
    model_->applyAppearance(before);
}

}  // namespace
}  // namespace qv::app::pages
