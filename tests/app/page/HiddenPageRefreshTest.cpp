// The periodic refresh reaches every page visited, most of them hidden: a
// hidden page does not rebuild for what the refresh brought, nor does any
// piece of it that follows the model by itself (the dashboard's cards), and
// each rebuilds once the page is shown again.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>
#include <ostream>
#include <string>

#include "app/alerts/AlertsPage.h"
#include "app/controls/ControlsPage.h"
#include "app/dashboard/DashboardPage.h"
#include "app/data/DataPage.h"
#include "app/diagnosis/DiagnosisPage.h"
#include "app/page/RebuildWhenShown.h"
#include "app/support/EventLoop.h"
#include "app/support/LatestText.h"
#include "app/support/PageFixture.h"

namespace qv::app::test {
namespace hidden_page_refresh_test {

struct Case {
    const char* id;
    void (*registerPage)(PageRegistry&);
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.id; }

class HiddenPageRefreshTest : public PageFixture, public ::testing::WithParamInterface<Case> {
protected:
    // Runs what is queued (a rebuild a page put off to the next turn) without waiting for time.
    static void drain() {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }
    // The rebuilds of the page and of every piece of it that waits to be seen.
    static int rebuildsOf(const QWidget* page) {
        int count = 0;
        for (const auto* rebuilds : page->findChildren<RebuildWhenShown*>()) count += rebuilds->count();
        return count;
    }
    static int outOfDateIn(const QWidget* page) {
        int count = 0;
        for (const auto* rebuilds : page->findChildren<RebuildWhenShown*>()) count += rebuilds->outOfDate();
        return count;
    }
};

TEST_P(HiddenPageRefreshTest, RebuildsWhenShownAgainNotWhileHidden) {
    model_->setSelectedVIN(kNova);
    GetParam().registerPage(registry_);
    const PageEntry* entry = registry_.find(QString::fromLatin1(GetParam().id));
    ASSERT_TRUE(entry && entry->make && entry->refresh);
    QWidget window;
    window.resize(900, 700);
    QWidget* page = entry->make(*context_, &window);
    page->resize(window.size());
    window.show();
    // What coming on screen starts settles first: the page's own Refresh waits for it.
    bool refreshed = false;
    entry->refresh(page, [&] { refreshed = true; });
    ASSERT_TRUE(qv::test::waitUntil([&] { return refreshed; }, 10000));
    auto* rebuilds = page->findChild<RebuildWhenShown*>();
    ASSERT_TRUE(rebuilds);

    page->hide();  // the member went to another page
    drain();
    const int before = rebuildsOf(page);
    refreshAndWait();
    // What a refresh brings, whatever the local server's answers this time.
    model_->setLatest(qv::test::latest(R"({"BatteryLevel": {"v": 42}, "InsideTemp": {"v": 19.5}})"));
    auto summary = *model_->summary();
    summary.build = "a newer build";
    model_->setSummary(summary);
    drain();
    EXPECT_EQ(rebuildsOf(page), before) << "a hidden page rebuilt for the refresh";
    EXPECT_TRUE(rebuilds->outOfDate());
    const int waiting = outOfDateIn(page);

    page->show();
    EXPECT_TRUE(
        qv::test::waitUntil([&] { return rebuildsOf(page) >= before + waiting && outOfDateIn(page) == 0; }, 5000))
        << "shown again, the page and its pieces must show what came meanwhile";
    EXPECT_FALSE(rebuilds->outOfDate());
}

const Case kCases[] = {
    {"dashboard", pages::registerDashboardPage}, {"data", pages::registerDataPage},
    {"controls", pages::registerControlsPage},   {"diagnosis", pages::registerDiagnosisPage},
    {"alerts", pages::registerAlertsPage},
};

INSTANTIATE_TEST_SUITE_P(Pages, HiddenPageRefreshTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.id); });

}  // namespace hidden_page_refresh_test
}  // namespace qv::app::test
