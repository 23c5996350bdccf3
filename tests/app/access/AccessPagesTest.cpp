// The access & sharing page and the dashboard cars page against the local
// server: what they list, a grant that reloads the page, a failed load that
// says so with Retry, one dashboard change at a time, and "Admins only" for
// members until the car list names them administrators.

#include <gtest/gtest.h>

#include "app/access/AccessPage.h"
#include "app/access/DashboardCarsPage.h"
#include "app/design/PageFrame.h"
#include "app/support/EventLoop.h"
#include "app/support/PageFixture.h"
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

}  // namespace access_pages_test
}  // namespace qv::app::test
