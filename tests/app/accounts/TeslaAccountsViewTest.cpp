// The car accounts page against the local server: what a load shows, the
// connect road to the sign-in, adding, removing, the partner card's requests
// as the server received them, and a failed load over accounts shown.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLayout>
#include <QLineEdit>
#include <algorithm>

#include "app/accounts/TeslaAccountEditor.h"
#include "app/accounts/TeslaAccountsView.h"
#include "app/accounts/WebSignIn.h"
#include "app/design/Spacing.h"
#include "app/kit/AlertSheet.h"
#include "app/kit/PushButton.h"
#include "app/kit/Sheet.h"
#include "app/support/EventLoop.h"
#include "app/support/PageFixture.h"
#include "core/store/Store.h"

namespace qv::app::pages {
namespace tesla_accounts_view_test {

class TeslaAccountsViewTest : public app::test::PageFixture {
protected:
    void SetUp() override {
        PageFixture::SetUp();
        setWebSignInOpenerForTesting([this](QWidget*, const QString& path, std::function<void(SignInEnd)> done) {
            signIns_.push_back(path);
            signInDone_ = std::move(done);
        });
        window_.resize(900, 800);
    }
    void TearDown() override {
        setWebSignInOpenerForTesting({});
        view_.reset();
        PageFixture::TearDown();
    }

    TeslaAccountsView& open(std::optional<std::int64_t> owner = std::nullopt) {
        view_ = std::make_unique<TeslaAccountsView>(*model_, owner, &window_);
        view_->resize(window_.size());
        window_.show();
        loadAndWait();
        return *view_;
    }
    void loadAndWait() {
        bool done = false;
        view_->load([&] { done = true; });
        ASSERT_TRUE(qv::test::waitUntil([&] { return done; }, 30000));
    }
    QList<TeslaAccountEditor*> editors() const { return view_->findChildren<TeslaAccountEditor*>(); }
    design::AlertSheet* openAlert() const {
        for (auto* alert : window_.findChildren<design::AlertSheet*>())
            if (alert->isOpen()) return alert;
        return nullptr;
    }
    template <class T>
    T* named(const char* name) const {
        return view_->findChild<T*>(QString::fromLatin1(name));
    }

    // The card's button on screen: a rebuilt card's old one is hidden and
    // waits to be deleted (a new one is hidden only until the loop shows it).
    design::QVBtn* shownButton(const char* name) const {
        for (auto* button : view_->findChildren<design::QVBtn*>(QString::fromLatin1(name))) {
            const QWidget* card = button->parentWidget();
            if (!(card->isHidden() && card->testAttribute(Qt::WA_WState_ExplicitShowHide))) return button;
        }
        return nullptr;
    }
    bool buttonBusy(const char* name) const {
        auto* button = shownButton(name);
        return !button || button->busy();
    }

    QWidget window_;
    std::unique_ptr<TeslaAccountsView> view_;
    std::vector<QString> signIns_;
    std::function<void(SignInEnd)> signInDone_;
};

TEST_F(TeslaAccountsViewTest, LoadShowsEveryAccountToTheAdministratorAndSendsNothing) {
    auto& view = open();
    ASSERT_TRUE(view.data());
    EXPECT_EQ(view.shownAccounts().size(), 2u);
    qv::test::settle(50);
    EXPECT_EQ(editors().size(), 2u);
    EXPECT_TRUE(named<QWidget>("qv.accounts.partnerCard"));
    auto* connect = named<design::QVBtn>("qv.accounts.connect");
    ASSERT_TRUE(connect);
    EXPECT_TRUE(connect->actionEnabled());
    // The server's mode arrives as an echo: nothing goes back.
    EXPECT_EQ(view.partner().redirectMode, "server");
    EXPECT_FALSE(view.partner().modeEcho);
    EXPECT_TRUE(requestsTo("/api/tesla/domain").empty());
    EXPECT_EQ(view.partner().regStatus, "Partner account registered.");
}

TEST_F(TeslaAccountsViewTest, AnotherMembersPageShowsTheirAccountsWithoutConnect) {
    auto& view = open(2);
    const auto shown = view.shownAccounts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].account_id, 3);
    qv::test::settle(50);
    EXPECT_FALSE(named<design::QVBtn>("qv.accounts.connect"));
}

TEST_F(TeslaAccountsViewTest, ConnectOpensTheSignInAndItsEndReloads) {
    auto& view = open();
    server_.clearRequests();
    view.connectTesla();
    ASSERT_TRUE(qv::test::waitUntil([&] { return !signIns_.empty(); }, 30000));
    EXPECT_EQ(signIns_[0], QStringLiteral("/auth/tesla/start?account=4"));
    EXPECT_FALSE(view.connectBusy());
    ASSERT_TRUE(signInDone_);
    signInDone_(SignInEnd::closed);
    ASSERT_TRUE(qv::test::waitUntil([&] { return !requestsTo("/api/app/summary").empty(); }, 30000));
    EXPECT_GE(requestsTo("/api/tesla/accounts").size(), 1u);
    // Given up before the car maker's sign-in finished: the account the
    // connect made goes again, so no "not connected · 0 cars" row is left.
    const auto deletes = requestsTo("/api/tesla/accounts/4");
    ASSERT_EQ(deletes.size(), 1u);
    EXPECT_EQ(deletes[0]["method"], "DELETE");
    EXPECT_EQ(view.shownAccounts().size(), 2u);

    // A second try leaves none behind either.
    server_.clearRequests();
    signIns_.clear();
    view.connectTesla();
    ASSERT_TRUE(qv::test::waitUntil([&] { return !signIns_.empty(); }, 30000));
    signInDone_(SignInEnd::closed);
    ASSERT_TRUE(qv::test::waitUntil([&] { return !requestsTo("/api/app/summary").empty(); }, 30000));
    EXPECT_EQ(view.shownAccounts().size(), 2u);
}

// A sign-in handed to the browser may still finish there: the account the
// connect made stays, and the page says it waits for that sign-in.
TEST_F(TeslaAccountsViewTest, AnAccountWhoseSignInWentToTheBrowserStays) {
    auto& view = open();
    const auto before = view.shownAccounts().size();
    server_.clearRequests();
    view.connectTesla();
    ASSERT_TRUE(qv::test::waitUntil([&] { return !signIns_.empty(); }, 30000));
    bool reloaded = false;
    QObject::connect(&view, &TeslaAccountsView::loaded, &view, [&] { reloaded = true; });
    signInDone_(SignInEnd::inBrowser);
    ASSERT_TRUE(qv::test::waitUntil([&] { return reloaded && !requestsTo("/api/app/summary").empty(); }, 30000));
    EXPECT_TRUE(requestsTo("/api/tesla/accounts/4").empty());
    EXPECT_EQ(view.shownAccounts().size(), before + 1);
    EXPECT_FALSE(view.browserSignInNote().isEmpty());
    // The rebuilt card holding the note is shown by a later turn of the loop.
    EXPECT_TRUE(qv::test::waitUntil(
        [&] {
            const auto notes = view_->findChildren<QWidget*>(QStringLiteral("qv.accounts.browserSignIn"));
            return std::any_of(notes.begin(), notes.end(), [](const QWidget* note) { return note->isVisible(); });
        },
        30000));
}

// Only the account as a connect made it is given up; one the sign-in
// connected, one with cars, and one not in the list stay.
TEST(TeslaAccountsAbandoned, OnlyAnUntouchedNewAccountIsRemoved) {
    TeslaAccountsFull all;
    all.accounts = std::vector<TeslaAccountFull>(3);
    (*all.accounts)[0].account_id = 4;
    (*all.accounts)[1].account_id = 5;
    (*all.accounts)[1].connected = true;
    (*all.accounts)[2].account_id = 6;
    (*all.accounts)[2].cars = std::vector<TeslaAccountCar>(1);
    EXPECT_TRUE(isAbandonedAccount(all, 4));
    EXPECT_FALSE(isAbandonedAccount(all, 5));
    EXPECT_FALSE(isAbandonedAccount(all, 6));
    EXPECT_FALSE(isAbandonedAccount(all, 7));
    EXPECT_FALSE(isAbandonedAccount(TeslaAccountsFull{}, 4));
}

TEST_F(TeslaAccountsViewTest, AnAccountSignsInOnItsOwnPath) {
    auto& view = open();
    view.startSignIn(view.shownAccounts()[0]);
    ASSERT_EQ(signIns_.size(), 1u);
    EXPECT_EQ(signIns_[0], QStringLiteral("/auth/tesla/start?account=1"));
    // Without an id the path would name account 0: nothing opens.
    TeslaAccountFull nobody;
    nobody.configured = true;
    view.startSignIn(nobody);
    EXPECT_EQ(signIns_.size(), 1u);
}

TEST_F(TeslaAccountsViewTest, AddingRunsOnceAtATime) {
    auto& view = open();
    server_.clearRequests();
    server_.fault(
        Json{{"path", "/api/tesla/accounts"}, {"method", "POST"}, {"mode", "stall"}, {"ms", 400}, {"count", 1}});
    view.addAccount(QString());
    EXPECT_TRUE(view.addBusy());
    view.addAccount(QStringLiteral("Twice"));
    ASSERT_TRUE(qv::test::waitUntil([&] { return !view.addBusy(); }, 30000));
    qv::test::settle(100);
    std::vector<Json> posts;
    for (const auto& entry : requestsTo("/api/tesla/accounts"))
        if (entry["method"] == "POST") posts.push_back(entry);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(parseJson(posts[0]["body"].get<std::string>()), (Json{{"label", "New account"}}));
}

TEST_F(TeslaAccountsViewTest, AFailedLoadKeepsTheAccountsAndSaysSo) {
    auto& view = open();
    server_.fault(
        Json{{"path", "/api/tesla/accounts"}, {"method", "GET"}, {"mode", "status"}, {"status", 500}, {"count", 1}});
    loadAndWait();
    EXPECT_TRUE(view.data());
    EXPECT_EQ(view.shownAccounts().size(), 2u);
    EXPECT_TRUE(view.loadProblem().startsWith(QStringLiteral("Couldn't load the Tesla accounts: ")));
    qv::test::settle(50);
    EXPECT_TRUE(named<design::QVBtn>("qv.accounts.connect")->actionEnabled());
    loadAndWait();
    EXPECT_TRUE(view.loadProblem().isEmpty());
}

TEST_F(TeslaAccountsViewTest, RedirectModeChangeSendsOnlyTheModeThenReloads) {
    auto& view = open();
    server_.clearRequests();
    view.chooseRedirectMode(QStringLiteral("domain"));
    ASSERT_TRUE(qv::test::waitUntil(
        [&] { return view.partner().redirectMode == "domain" && !requestsTo("/api/tesla/accounts").empty(); }, 30000));
    const auto posts = requestsTo("/api/tesla/domain");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(parseJson(posts[0]["body"].get<std::string>()), (Json{{"redirect_mode", "domain"}}));
    // Choosing it again changes nothing and sends nothing.
    view.chooseRedirectMode(QStringLiteral("domain"));
    qv::test::settle(100);
    EXPECT_EQ(requestsTo("/api/tesla/domain").size(), 1u);
}

TEST_F(TeslaAccountsViewTest, SavingTheDomainTakesTheServersForm) {
    auto& view = open();
    server_.clearRequests();
    view.saveDomain(QStringLiteral("Cars.Example.ORG"));
    ASSERT_TRUE(qv::test::waitUntil([&] { return view.partner().loadedDomain == "cars.example.org"; }, 30000));
    const auto posts = requestsTo("/api/tesla/domain");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(parseJson(posts[0]["body"].get<std::string>()), (Json{{"domain", "Cars.Example.ORG"}}));
}

TEST_F(TeslaAccountsViewTest, DisconnectAsksThreeWaysAndShowsTheResult) {
    auto& view = open();
    server_.clearRequests();
    auto* dialog = view.confirmRemoval(view.shownAccounts()[0]);
    ASSERT_EQ(dialog->buttonCount(), 3);
    EXPECT_EQ(dialog->title(), QStringLiteral("Disconnect Alex?"));
    dialog->choose(2);  // Cancel
    qv::test::settle(50);
    EXPECT_TRUE(requestsTo("/api/tesla/accounts/1").empty());

    view.confirmRemoval(view.shownAccounts()[0])->choose(1);
    ASSERT_TRUE(qv::test::waitUntil(
        [&] { return window_.findChild<design::Sheet*>(QStringLiteral("qv.carRemovalResult")); }, 30000));
    const auto deletes = requestsTo("/api/tesla/accounts/1");
    ASSERT_EQ(deletes.size(), 1u);
    EXPECT_EQ(deletes[0]["method"], "DELETE");
    EXPECT_EQ(parseJson(deletes[0]["body"].get<std::string>()), (Json{{"delete_history", true}}));
    ASSERT_TRUE(qv::test::waitUntil([&] { return !view.removingBusy(); }, 30000));
    EXPECT_EQ(view.shownAccounts().size(), 1u);
    auto* sheet = window_.findChild<design::Sheet*>(QStringLiteral("qv.carRemovalResult"));
    EXPECT_EQ(sheet->title(), QStringLiteral("Connection removed from Quorvel"));
    // The answer starts right under the title, not pushed down by the sheet's own stretch.
    auto* heading = sheet->findChild<QWidget*>(QStringLiteral("qv.sheet.title"));
    auto* summary = sheet->findChild<QWidget*>(QStringLiteral("qv.carRemovalResult.summary"));
    ASSERT_TRUE(heading && summary);
    ASSERT_TRUE(qv::test::waitUntil([&] { return summary->isVisible(); }, 30000));
    sheet->layout()->activate();
    const int gap = summary->mapTo(sheet, QPoint(0, 0)).y() - heading->mapTo(sheet, QPoint(0, heading->height())).y();
    EXPECT_LE(gap, 2 * design::spacing::kMedium) << gap;
}

TEST_F(TeslaAccountsViewTest, EditorSaveLeavesTheStoredSecretAlone) {
    open();
    qv::test::settle(50);
    auto* own = editors().front();
    ASSERT_EQ(own->account().account_id, 1);
    // The stored ID is longer than its field: it shows from its start.
    auto* clientId = own->findChild<QLineEdit*>(QStringLiteral("qv.accounts.clientId"));
    ASSERT_TRUE(clientId);
    EXPECT_EQ(clientId->cursorPosition(), 0);
    server_.clearRequests();
    own->setRegion(QStringLiteral("na"));
    own->save();
    ASSERT_TRUE(qv::test::waitUntil([&] { return !requestsTo("/api/tesla/accounts/1").empty(); }, 30000));
    const auto body = parseJson(requestsTo("/api/tesla/accounts/1")[0]["body"].get<std::string>());
    EXPECT_EQ(body, (Json{{"client_id", "9b2e71c4-5a0d-4f63-b8e1-2c7d4a9f0e35"}, {"region", "na"}, {"label", "Alex"}}));
}

TEST_F(TeslaAccountsViewTest, ARefreshDuringTheReloadAfterAnActionLeavesNothingBusy) {
    // "Register" and a removal stay busy through the reload after their
    // answer; a Refresh (or Ctrl+R) replacing that reload ends it all the same.
    struct Case {
        const char* name;
        std::function<void(TeslaAccountsView&)> act;
        std::function<bool(TeslaAccountsView&)> busy;
    };
    const Case cases[] = {
        {"register", [](TeslaAccountsView& view) { view.registerPartner(); },
         [this](TeslaAccountsView&) { return buttonBusy("qv.accounts.register"); }},
        {"remove", [](TeslaAccountsView& view) { view.removeAccount(view.shownAccounts()[0], false); },
         [](TeslaAccountsView& view) { return view.removingBusy(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& view = open();
        server_.clearRequests();
        server_.fault(
            Json{{"path", "/api/tesla/accounts"}, {"method", "GET"}, {"mode", "stall"}, {"ms", 5000}, {"count", 1}});
        c.act(view);
        ASSERT_TRUE(qv::test::waitUntil([&] { return !requestsTo("/api/tesla/accounts").empty(); }, 30000));
        EXPECT_TRUE(c.busy(view));
        loadAndWait();  // the member's Refresh
        EXPECT_TRUE(qv::test::waitUntil([&] { return !c.busy(view); }, 30000));
        server_.clearFaults();
    }
}

TEST_F(TeslaAccountsViewTest, ACheckTheSessionEndedUnderFreesTheButtons) {
    // The core drops the answer of a session that changed meanwhile: no
    // answer comes, yet the buttons come free and "Checking…" goes.
    auto& view = open();
    const auto before = view.partner().regStatus;
    server_.clearRequests();
    server_.fault(Json{{"path", "/api/tesla/check"}, {"mode", "stall"}, {"ms", 600}, {"count", 1}});
    view.checkRegistration();
    ASSERT_TRUE(qv::test::waitUntil([&] { return !requestsTo("/api/tesla/check").empty(); }, 30000));
    EXPECT_EQ(view.partner().regStatus, "Checking\u2026");
    Store::bumpSessionGeneration();
    ASSERT_TRUE(qv::test::waitUntil([&] { return !buttonBusy("qv.accounts.check"); }, 30000));
    EXPECT_EQ(view.partner().regStatus, before);
}

}  // namespace tesla_accounts_view_test
}  // namespace qv::app::pages
