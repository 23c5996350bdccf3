// The set-up banner against the local server: it follows the car list's
// set-up state, its key check asks for one car after another and stops at
// the first failure, and its connect goes straight to an account's sign-in.

#include <gtest/gtest.h>

#include "app/accounts/WebSignIn.h"
#include "app/kit/AlertSheet.h"
#include "app/model/ModelFixture.h"
#include "app/shell/TeslaSetupBanner.h"
#include "app/support/EventLoop.h"
#include "core/store/Store.h"

namespace qv::app::shell {
namespace tesla_setup_banner_test {

constexpr const char* kThird = "5YJ3E7EB2NF000003";

class TeslaSetupBannerTest : public app::test::ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        signIn();
        pages::setWebSignInOpenerForTesting(
            [this](QWidget*, const QString& path, std::function<void(pages::SignInEnd)> done) {
                signIns_.push_back(path);
                if (done) done(signInEnd_);
            });
    }
    void TearDown() override {
        pages::setWebSignInOpenerForTesting({});
        banner_.reset();
        ModelFixture::TearDown();
    }
    TeslaSetupBanner& show() {
        refreshAndWait();
        banner_ = std::make_unique<TeslaSetupBanner>(*model_, &window_);
        window_.resize(800, 300);
        window_.show();
        return *banner_;
    }
    void setState(const Json& fields) {
        server_.tesla(fields);
        bool done = false;
        model_->reloadSummary([&] { done = true; });
        ASSERT_TRUE(qv::test::waitUntil([&] { return done; }, 5000));
    }
    std::vector<Json> requestsOf(const std::string& path) const {
        std::vector<Json> out;
        for (const auto& entry : server_.requests())
            if (entry["path"] == path) out.push_back(entry);
        return out;
    }
    std::vector<std::string> refreshedVins() const {
        std::vector<std::string> vins;
        for (const auto& entry : server_.requests())
            if (entry["path"] == "/api/app/extras/refresh")
                vins.push_back(parseJson(entry["body"].get<std::string>())["vin"].get<std::string>());
        return vins;
    }

    QWidget window_;
    std::unique_ptr<TeslaSetupBanner> banner_;
    std::vector<QString> signIns_;
    pages::SignInEnd signInEnd_ = pages::SignInEnd::closed;  // how each sign-in ends
};

Json threeCars() {
    return Json::array({Json{{"vin", app::test::kNova}, {"name", "Nova"}, {"key_paired", true}},
                        Json{{"vin", app::test::kComet}, {"name", "Comet"}, {"key_paired", false}},
                        Json{{"vin", kThird}, {"key_paired", false}}});
}

TEST_F(TeslaSetupBannerTest, FollowsTheCarListsState) {
    auto& banner = show();
    ASSERT_TRUE(banner.look());
    EXPECT_FALSE(banner.isHidden());
    EXPECT_EQ(banner.look()->headline, "Add your Tesla virtual key");
    setState(Json{{"state", "ready"}});
    EXPECT_TRUE(banner.isHidden());
    setState(Json{{"state", "discover"}});
    EXPECT_EQ(banner.look()->actions, BannerActions::manage);
    EXPECT_FALSE(banner.isHidden());
}

TEST_F(TeslaSetupBannerTest, KeyCheckStopsAtTheFirstFailure) {
    auto& banner = show();
    setState(Json{{"state", "key"}, {"cars", threeCars()}, {"keys_pair", false}});
    server_.clearRequests();
    // The newest fault answers first: the first car is refreshed, the second fails.
    server_.fault(Json{{"path", "/api/app/extras/refresh"}, {"mode", "status"}, {"status", 502}, {"count", 1}});
    server_.fault(Json{{"path", "/api/app/extras/refresh"},
                       {"mode", "status"},
                       {"status", 200},
                       {"body", R"({"ok":true})"},
                       {"count", 1}});
    banner.checkKey();
    EXPECT_TRUE(banner.busy());
    ASSERT_TRUE(qv::test::waitUntil([&] { return !banner.busy(); }, 5000));
    EXPECT_EQ(refreshedVins(), (std::vector<std::string>{app::test::kNova, app::test::kComet}));
    EXPECT_TRUE(requestsOf("/api/app/summary").empty());
    ASSERT_TRUE(banner.alert());
    EXPECT_EQ(banner.alert()->title(), QStringLiteral("Tesla setup"));
}

TEST_F(TeslaSetupBannerTest, KeyCheckThatLeavesAKeyMissingSaysSo) {
    auto& banner = show();
    setState(Json{{"state", "key"}, {"cars", threeCars()}, {"keys_pair", false}});
    server_.clearRequests();
    banner.checkKey();
    ASSERT_TRUE(qv::test::waitUntil([&] { return !banner.busy(); }, 5000));
    EXPECT_EQ(refreshedVins(), (std::vector<std::string>{app::test::kNova, app::test::kComet, kThird}));
    ASSERT_TRUE(banner.alert());
    EXPECT_EQ(banner.alert()->message(), QString::fromUtf8(kKeyNotConfirmed));
}

// A session change that drops the car list's read after the check still
// ends the check: the reload's waiters hear how it ended.
TEST_F(TeslaSetupBannerTest, KeyCheckComesFreeWhenASessionChangeDropsTheCarList) {
    auto& banner = show();
    setState(Json{{"state", "key"}, {"cars", threeCars()}, {"keys_pair", false}});
    server_.clearRequests();
    server_.fault(Json{{"path", "/api/app/summary"}, {"method", "GET"}, {"mode", "stall"}, {"ms", 1500}, {"count", 1}});
    banner.checkKey();
    ASSERT_TRUE(qv::test::waitUntil([&] { return !requestsOf("/api/app/summary").empty(); }, 5000));
    ASSERT_TRUE(banner.busy());
    Store::bumpSessionGeneration();
    EXPECT_TRUE(qv::test::waitUntil([&] { return !banner.busy(); }, 10000));
}

TEST_F(TeslaSetupBannerTest, KeyCheckThatPairsEveryKeyHidesTheBanner) {
    auto& banner = show();
    setState(Json{{"state", "key"}, {"cars", threeCars()}, {"keys_pair", true}});
    banner.checkKey();
    ASSERT_TRUE(qv::test::waitUntil([&] { return !banner.busy(); }, 5000));
    EXPECT_FALSE(banner.alert());
    EXPECT_TRUE(banner.isHidden());
}

TEST_F(TeslaSetupBannerTest, ReconnectOpensTheAccountsSignInWithoutARequest) {
    auto& banner = show();
    setState(Json{{"state", "reconnect"}, {"account_id", 12}, {"can_connect", false}});
    server_.clearRequests();
    banner.connectTesla();
    ASSERT_EQ(signIns_.size(), 1u);
    EXPECT_EQ(signIns_[0], QStringLiteral("/auth/tesla/start?account=12"));
    EXPECT_TRUE(requestsOf("/api/tesla/connect").empty());
}

TEST_F(TeslaSetupBannerTest, ConnectAsksTheServerWhenNoAccountExists) {
    auto& banner = show();
    setState(Json{{"state", "connect"}, {"account_id", nullptr}, {"can_connect", true}});
    banner.connectTesla();
    ASSERT_TRUE(qv::test::waitUntil([&] { return !signIns_.empty(); }, 5000));
    EXPECT_EQ(signIns_[0], QStringLiteral("/auth/tesla/start?account=4"));
}

// Given up in the sheet, the account the connect made goes again; handed to
// the browser, it stays for the sign-in there, and the banner says so.
TEST_F(TeslaSetupBannerTest, AConnectsAccountGoesOnlyWhenItsSignInWasGivenUp) {
    const struct Case {
        pages::SignInEnd end;
        std::size_t deletes;
        bool says;
    } cases[] = {{pages::SignInEnd::closed, 1, false}, {pages::SignInEnd::inBrowser, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deletes);
        auto& banner = show();
        setState(Json{{"state", "connect"}, {"account_id", nullptr}, {"can_connect", true}});
        server_.clearRequests();
        signIns_.clear();
        signInEnd_ = c.end;
        banner.connectTesla();
        // The car list is read again once the account was dealt with.
        ASSERT_TRUE(qv::test::waitUntil([&] { return !requestsOf("/api/app/summary").empty(); }, 5000));
        std::size_t deletes = 0;
        for (const auto& entry : server_.requests())
            if (entry["method"] == "DELETE" && entry["path"].get<std::string>().starts_with("/api/tesla/accounts/"))
                ++deletes;
        EXPECT_EQ(deletes, c.deletes);
        EXPECT_EQ(banner.alert() && banner.alert()->message() == QString::fromUtf8(kBrowserSignIn), c.says);
    }
}

}  // namespace tesla_setup_banner_test
}  // namespace qv::app::shell
