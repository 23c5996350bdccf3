// The demo and impersonation banners: when they show, what they say, and
// "Return to admin" against the local server.

#include <algorithm>

#include "app/model/ModelFixture.h"
#include "app/shell/DemoBanner.h"
#include "app/shell/ImpersonationBanner.h"
#include "core/model/Account.h"
#include "core/model/OnDemandReader.h"
#include "core/net/PeopleCalls.h"

namespace qv::app::test {
namespace {

using Paths = std::vector<std::string>;

TEST(DemoBannerTest, ShowsOnlyForTheDemoMember) {
    qv::test::TestHome home;
    AppModel model;
    shell::DemoBanner banner(model);
    EXPECT_TRUE(banner.isHidden());  // nothing loaded
    struct Case {
        const char* summary;
        bool shown;
    };
    const Case cases[] = {
        {R"({})", false},
        {R"({"settings": {}})", false},
        {R"({"settings": {"user": {"email": "a@b.c"}}})", false},
        {R"({"settings": {"user": {"demo": false}}})", false},
        {R"({"settings": {"user": {"demo": true}}})", true},
        {R"({"settings": {"user": {"email": "a@b.c"}}})", false},  // a later summary without the flag
    };
    for (const auto& c : cases) {
        model.setSummary(decode<Summary>(c.summary));
        EXPECT_EQ(!banner.isHidden(), c.shown) << c.summary;
    }
    model.setSummary(decode<Summary>(R"({"settings": {"user": {"demo": true}}})"));
    model.setSummary(std::nullopt);
    EXPECT_TRUE(banner.isHidden());
}

TEST(DemoBannerTest, ANarrowWidthStacksTheLinkUnderTheSentence) {
    qv::test::TestHome home;
    AppModel model;
    shell::DemoBanner banner(model);
    model.setSummary(decode<Summary>(R"({"settings": {"user": {"demo": true}}})"));  // shown: it lays out
    EXPECT_TRUE(banner.fitsRow(1200));
    EXPECT_FALSE(banner.fitsRow(320));
    EXPECT_GT(banner.heightForWidth(320), banner.heightForWidth(1200));
    banner.resize(320, banner.heightForWidth(320));
    EXPECT_FALSE(banner.showsRow());
    EXPECT_GT(banner.link()->y(), 8);  // below the sentence
    banner.resize(1200, banner.heightForWidth(1200));
    EXPECT_TRUE(banner.showsRow());
    EXPECT_EQ(banner.link()->text(), QString::fromUtf8("Get your own \u2192"));
    EXPECT_EQ(banner.link()->target().scheme(), "https");
}

TEST(ImpersonationBannerTest, PresenceAndText) {
    qv::test::TestHome home;
    AppModel model;
    shell::ImpersonationBanner banner(model);
    EXPECT_TRUE(banner.isHidden());
    model.setSummary(decode<Summary>(R"({})"));
    EXPECT_TRUE(banner.isHidden());
    model.setSummary(decode<Summary>(R"({"impersonated_by": ""})"));  // empty still counts
    EXPECT_FALSE(banner.isHidden());

    struct Case {
        const char* user;  // null: no user loaded
        const char* text;
    };
    const Case cases[] = {
        {nullptr, "Viewing as user"},
        {R"({})", "Viewing as user"},
        {R"({"email": ""})", "Viewing as "},
        {R"({"email": "someone@example.com"})", "Viewing as someone@example.com"},
    };
    for (const auto& c : cases) {
        model.setUser(c.user ? std::optional(decode<User>(c.user)) : std::nullopt);
        EXPECT_EQ(banner.text(), c.text) << (c.user ? c.user : "none");
    }
    EXPECT_EQ(banner.returnButton()->text(), "Return to admin");
}

class ImpersonationStopTest : public ModelFixture {
protected:
    Paths calls() const {
        Paths out = paths();
        std::erase(out, "GET /api/stream");
        return out;
    }
    bool saw(const std::string& call) const {
        const auto log = calls();
        return std::find(log.begin(), log.end(), call) != log.end();
    }
};

TEST_F(ImpersonationStopTest, ReturnToAdminStopsAndReloads) {
    signIn();
    startImpersonating(API::main(), 2);
    refreshAndWait();
    shell::ImpersonationBanner banner(*model_);
    ASSERT_EQ(model_->summary()->impersonated_by, std::optional<std::string>(server_.email()));
    ASSERT_FALSE(banner.isHidden());
    server_.clearRequests();

    banner.returnButton()->click();
    ASSERT_TRUE(qv::test::waitUntil([&] { return banner.isHidden(); }, 5000));
    const auto log = calls();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "POST /api/app/impersonate/stop");
    EXPECT_EQ(log[1], "GET /api/auth");
    EXPECT_FALSE(model_->summary()->impersonated_by);
}

TEST_F(ImpersonationStopTest, AFailedStopStillReloadsAndTheBannerStays) {
    signIn();
    startImpersonating(API::main(), 2);
    refreshAndWait();
    shell::ImpersonationBanner banner(*model_);
    server_.fault(Json{{"path", "/api/app/impersonate/stop"}, {"mode", "drop"}});
    server_.clearRequests();
    int refreshes = 0;
    QObject::connect(model_.get(), &AppModel::refreshEnded, [&] { ++refreshes; });

    banner.returnButton()->click();
    ASSERT_TRUE(qv::test::waitUntil([&] { return refreshes == 1; }, 5000));
    EXPECT_TRUE(saw("POST /api/app/impersonate/stop"));
    EXPECT_TRUE(saw("GET /api/app/summary"));
    EXPECT_FALSE(banner.isHidden());
    EXPECT_FALSE(model_->lastError());  // the stop's failure is not reported
}

}  // namespace
}  // namespace qv::app::test
