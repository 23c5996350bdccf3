// The access & sharing page and the dashboard cars page against the local
// server: what they list, a grant that reloads the page, a failed load that
// says so with Retry, one dashboard change at a time, and "Admins only" for
// members until the car list names them administrators.

#include <gtest/gtest.h>

#include <algorithm>

#include "app/access/AccessPage.h"
#include "app/access/DashboardCarsPage.h"
#include "app/design/PageFrame.h"
#include "app/design/TextStyles.h"
#include "app/shared/ShareLinkButtons.h"
#include "app/support/EventLoop.h"
#include "app/support/PageFixture.h"
#include "core/model/Access.h"
#include "core/model/Account.h"

namespace qv::app::test {
namespace access_pages_test {

using pages::AccessPage;
using pages::DashboardCarsPage;

class AccessPagesTest : public PageFixture {};

TEST_F(AccessPagesTest, TheAccessPageListsEveryCarAndReloadsAfterAGrant) {
    AccessPage page(*context_);
    page.load();
    ASSERT_TRUE(qv::test::waitUntil([&] { return page.data().has_value(); }, 5000));
    EXPECT_EQ(page.carHeadings(), (QStringList{QStringLiteral("Nova"), QStringLiteral("Comet")}));
    // The sample's one link ended on 21 Dec 2026: listed as expired, with nothing to hand out.
    auto* link = page.findChild<QWidget*>(QStringLiteral("qv.access.link"));
    ASSERT_TRUE(link);
    auto* expiry = link->findChild<design::StyledLabel*>(QStringLiteral("qv.access.linkExpiry"));
    ASSERT_TRUE(expiry);
    EXPECT_TRUE(expiry->text().startsWith(QStringLiteral("Expired "))) << expiry->text().toStdString();
    EXPECT_FALSE(link->findChild<ShareLinkButtons*>());
    server_.clearRequests();
    page.grant("7SAYGDEE9PF000002", 3, "view");
    ASSERT_TRUE(qv::test::waitUntil([&] { return requestsTo("/api/admin/access").size() == 2; }, 5000));
    ASSERT_TRUE(qv::test::waitUntil(
        [&] {
            return page.data() && page.data()->vehicles->at(1).access && !page.data()->vehicles->at(1).access->empty();
        },
        5000));
    EXPECT_EQ(page.data()->vehicles->at(1).access->front().email, "jo@example.com");
}

TEST_F(AccessPagesTest, AFailedLoadSaysSoWithRetry) {
    server_.fault(
        Json{{"path", "/api/admin/access"}, {"method", "GET"}, {"mode", "status"}, {"status", 500}, {"count", 1}});
    AccessPage page(*context_);
    page.load();
    ASSERT_TRUE(
        qv::test::waitUntil([&] { return page.stateSlot()->state() == design::PageStateSlot::State::failed; }, 5000));
    EXPECT_EQ(page.stateSlot()->title(), QStringLiteral("Couldn\u2019t load sharing"));
    page.stateSlot()->retryButton()->click();
    ASSERT_TRUE(qv::test::waitUntil([&] { return page.data().has_value(); }, 5000));
}

TEST_F(AccessPagesTest, MembersSeeAdminsOnlyUntilTheCarListNamesThemAdministrators) {
    model_->modifySummary([](std::optional<Summary>& summary) { summary->settings->is_admin = false; });
    server_.clearRequests();
    AccessPage access(*context_);
    DashboardCarsPage cars(*context_);
    access.load();
    cars.load();
    EXPECT_EQ(access.stateSlot()->title(), "Admins only");
    EXPECT_EQ(cars.stateSlot()->title(), "Admins only");
    EXPECT_TRUE(requestsTo("/api/admin/access").empty());
    model_->modifySummary([](std::optional<Summary>& summary) { summary->settings->is_admin = true; });
    ASSERT_TRUE(qv::test::waitUntil([&] { return access.data().has_value() && cars.loaded(); }, 5000));
    EXPECT_EQ(access.stateSlot()->state(), design::PageStateSlot::State::content);
    EXPECT_EQ(cars.stateSlot()->state(), design::PageStateSlot::State::content);
}

TEST_F(AccessPagesTest, DashboardCarsSaveOneChangeAtATime) {
    DashboardCarsPage page(*context_);
    EXPECT_FALSE(page.loaded());
    page.load();
    ASSERT_TRUE(qv::test::waitUntil([&] { return page.loaded(); }, 5000));
    ASSERT_EQ(page.cars().size(), 2u);
    server_.clearRequests();
    page.setShown(page.cars()[1], false);
    EXPECT_TRUE(page.saving());
    page.setShown(page.cars()[1], true);  // dropped while the first saves
    ASSERT_TRUE(qv::test::waitUntil([&] { return !page.saving(); }, 5000));
    const auto posts = requestsTo("/api/admin/dashboard-cars");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0]["body"], R"({"vin":"7SAYGDEE9PF000002","shown":false})");
    EXPECT_EQ(page.cars()[1].dashboard_shown, false);
}

// The window's Refresh waits for the page's load; another load that replaces
// it (a change's reload, the share sheet closing) must still end the Refresh.
TEST_F(AccessPagesTest, ARefreshReplacedByAnotherLoadStillEnds) {
    AccessPage access(*context_);
    DashboardCarsPage cars(*context_);
    const std::vector<AdminPageFrame*> pages = {&access, &cars};
    for (AdminPageFrame* page : pages) {
        SCOPED_TRACE(page->objectName().toStdString());
        server_.clearRequests();
        server_.fault(
            Json{{"path", "/api/admin/access"}, {"method", "GET"}, {"mode", "stall"}, {"ms", 800}, {"count", 1}});
        bool refreshed = false;
        page->load([&] { refreshed = true; });
        ASSERT_TRUE(qv::test::waitUntil([&] { return !requestsTo("/api/admin/access").empty(); }, 5000));
        page->load();
        EXPECT_TRUE(qv::test::waitUntil([&] { return refreshed; }, 5000));
    }
}

// A Refresh during the reload that follows a dashboard change: the
// toggles come free once the change settled, not never.
TEST_F(AccessPagesTest, DashboardCarsTogglesComeFreeAfterARefreshDuringTheSave) {
    DashboardCarsPage page(*context_);
    page.load();
    ASSERT_TRUE(qv::test::waitUntil([&] { return page.loaded(); }, 5000));
    server_.clearRequests();
    server_.fault(Json{{"path", "/api/admin/access"}, {"method", "GET"}, {"mode", "stall"}, {"ms", 800}, {"count", 1}});
    page.setShown(page.cars()[1], false);
    ASSERT_TRUE(qv::test::waitUntil([&] { return requestsTo("/api/admin/access").size() == 1; }, 5000));
    bool refreshed = false;
    page.load([&] { refreshed = true; });
    ASSERT_TRUE(qv::test::waitUntil([&] { return refreshed && !page.saving(); }, 5000));
    EXPECT_EQ(page.cars()[1].dashboard_shown, false);
}

// Leaving the page while a change runs: the change reaches the server all
// the same, and how it ended shows as a notice where the member is now.
TEST_F(AccessPagesTest, AChangeOutlivesItsPageAndSaysHowItEnded) {
    std::vector<Notice> notices;
    QObject::connect(model_.get(), &AppModel::noticePosted, model_.get(),
                     [&](const Notice& notice) { notices.push_back(notice); });
    struct Case {
        const char* name;
        const char* path;
        int status;  // 0: the server takes the change
        std::function<void(PageContext&)> change;
        Notice::Kind kind;
        std::string text;
    };
    const Case cases[] = {
        {"grant", "/api/admin/access", 0,
         [](PageContext& context) {
             AccessPage page(context);
             page.grant("7SAYGDEE9PF000002", 3, "view");
         },
         Notice::Kind::info, "Access given."},
        {"grant refused", "/api/admin/access", 500,
         [](PageContext& context) {
             AccessPage page(context);
             page.grant("7SAYGDEE9PF000002", 3, "view");
         },
         Notice::Kind::failure, "Couldn\u2019t change access"},
        {"dashboard change", "/api/admin/dashboard-cars", 0,
         [](PageContext& context) {
             DashboardCarsPage page(context);
             AccessVehicle comet;
             comet.vin = "7SAYGDEE9PF000002";
             comet.name = "Comet";
             page.setShown(comet, true);
         },
         Notice::Kind::info, "Comet now shows on your dashboard."},
        {"dashboard change refused", "/api/admin/dashboard-cars", 500,
         [](PageContext& context) {
             DashboardCarsPage page(context);
             AccessVehicle comet;
             comet.vin = "7SAYGDEE9PF000002";
             page.setShown(comet, true);
         },
         Notice::Kind::failure, "Could not update dashboard cars"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        notices.clear();
        server_.clearRequests();
        server_.clearFaults();
        if (c.status)
            server_.fault(
                Json{{"path", c.path}, {"method", "POST"}, {"mode", "status"}, {"status", c.status}, {"count", 1}});
        else
            server_.fault(Json{{"path", c.path}, {"method", "POST"}, {"mode", "stall"}, {"ms", 300}, {"count", 1}});
        c.change(*context_);  // the page is gone as soon as the change started
        ASSERT_TRUE(qv::test::waitUntil([&] { return !notices.empty(); }, 5000));
        const auto requests = requestsTo(c.path);
        EXPECT_EQ(std::count_if(requests.begin(), requests.end(), [](const Json& r) { return r["method"] == "POST"; }),
                  1);
        EXPECT_EQ(notices.front().kind, c.kind);
        EXPECT_EQ(notices.front().text, c.text);
    }
}

}  // namespace access_pages_test
}  // namespace qv::app::test
