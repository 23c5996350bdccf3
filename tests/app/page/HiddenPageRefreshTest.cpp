// The periodic refresh reaches every page visited, most of them hidden: a
// hidden page does not rebuild for what the refresh brought, nor does any
// piece of it that follows the model by itself (the dashboard's cards), and
// each rebuilds once the page is shown again. No page makes widgets for it
// while hidden, by whatever way it follows the model.

#include <gtest/gtest.h>

#include <QChildEvent>
#include <QCoreApplication>
#include <QWidget>
#include <optional>
#include <ostream>
#include <set>
#include <string>

#include "app/alerts/AlertsPage.h"
#include "app/automations/AutomationsPage.h"
#include "app/charging/ChargesPage.h"
#include "app/controls/ControlsPage.h"
#include "app/dashboard/DashboardPage.h"
#include "app/data/DataPage.h"
#include "app/diagnosis/DiagnosisPage.h"
#include "app/drives/DrivesPage.h"
#include "app/graphs/GraphsPage.h"
#include "app/maps/MapPage.h"
#include "app/page/RebuildWhenShown.h"
#include "app/settings/SettingsPage.h"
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

// Widgets made anew inside a page, by whatever rebuild made them.
class WidgetsMadeIn : public QObject {
public:
    explicit WidgetsMadeIn(const QWidget* page) : page_(page) { qApp->installEventFilter(this); }
    ~WidgetsMadeIn() override { qApp->removeEventFilter(this); }
    int count = 0;
    std::set<std::string> parents;  // the widgets they were made in
    std::string where() const {
        std::string text;
        for (const std::string& parent : parents) text += parent + "; ";
        return text;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ChildAdded && watched->isWidgetType() &&
            static_cast<QChildEvent*>(event)->child()->isWidgetType() &&
            (watched == page_ || page_->isAncestorOf(static_cast<QWidget*>(watched)))) {
            ++count;
            parents.insert(watched->metaObject()->className() + (' ' + watched->objectName().toStdString()));
        }
        return false;
    }

private:
    const QWidget* page_;
};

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
    const WidgetsMadeIn made(page);
    refreshAndWait();
    // What a refresh brings, whatever the local server's answers this time.
    model_->setLatest(qv::test::latest(R"({"BatteryLevel": {"v": 42}, "InsideTemp": {"v": 19.5}})"));
    auto summary = *model_->summary();
    summary.build = "a newer build";
    // A name every page that lists the cars shows (the alerts' rows follow nothing else of the list).
    summary.vehicles->front().name.wrappedValue = "Renamed while hidden";
    model_->setSummary(summary);
    drain();
    EXPECT_EQ(rebuildsOf(page), before) << "a hidden page rebuilt for the refresh";
    EXPECT_EQ(made.count, 0) << "a hidden page made widgets for the refresh, in " << made.where();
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

// The pages that show nothing of what a refresh or a drive's readings bring
// build nothing for them while hidden either.
using HiddenPageQuietTest = HiddenPageRefreshTest;

TEST_P(HiddenPageQuietTest, MakesNoWidgetsWhileHidden) {
    model_->setSelectedVIN(kNova);
    GetParam().registerPage(registry_);
    const PageEntry* entry = registry_.find(QString::fromLatin1(GetParam().id));
    ASSERT_TRUE(entry && entry->make);
    QWidget window;
    window.resize(900, 700);
    QWidget* page = entry->make(*context_, &window);
    page->resize(window.size());
    window.show();
    if (entry->refresh) {
        bool refreshed = false;
        entry->refresh(page, [&] { refreshed = true; });
        ASSERT_TRUE(qv::test::waitUntil([&] { return refreshed; }, 10000));
    }
    page->hide();
    drain();
    // What a refresh brings, twice: the first may bring what the page had not
    // had yet (the car's drive, for the drives page's live card).
    std::optional<WidgetsMadeIn> made;
    for (const char* build : {"a newer build", "the newest build"}) {
        made.emplace(page);
        refreshAndWait();
        model_->setLatest(qv::test::latest(R"({"BatteryLevel": {"v": 42}, "InsideTemp": {"v": 19.5}})"));
        auto summary = *model_->summary();
        summary.build = build;
        model_->setSummary(summary);
        drain();
    }
    EXPECT_EQ(made->count, 0) << "a hidden page made widgets for the refresh, in " << made->where();
    page->show();
    EXPECT_TRUE(qv::test::waitUntil([&] { return outOfDateIn(page) == 0; }, 5000))
        << "shown again, every piece that waited must show what came meanwhile";
}

const Case kQuietCases[] = {
    {"map", pages::registerMapPage},
    {"charges", pages::registerChargesPage},
    {"drives", pages::registerDrivesPage},
    {"graphs", pages::registerGraphsPage},
    {"automations", pages::registerAutomationsPage},
    {"settings", pages::registerSettingsPage},
};

INSTANTIATE_TEST_SUITE_P(Pages, HiddenPageQuietTest, ::testing::ValuesIn(kQuietCases),
                         [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.id); });

}  // namespace hidden_page_refresh_test
}  // namespace qv::app::test
