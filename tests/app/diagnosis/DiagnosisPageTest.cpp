// The Diagnosis page against the local server: its two loads for the
// selected car, what a car change drops, and the cards each car shows.

#include <gtest/gtest.h>

#include <QPointer>

#include "app/design/QuietScrollArea.h"
#include "app/diagnosis/AlertRowView.h"
#include "app/diagnosis/DiagnosisPage.h"
#include "app/kit/Badges.h"
#include "app/model/AccountSettings.h"
#include "app/shared/AIAnalyzeButton.h"
#include "app/support/EventLoop.h"
#include "app/support/PageFixture.h"
#include "core/model/Driving.h"

namespace qv::app {
namespace {

using pages::AlertRowView;
using pages::DiagnosisPage;
using test::PageFixture;

constexpr const char* kNova = "5YJ3E7EB2NF000001";
constexpr const char* kComet = "7SAYGDEE9PF000002";

class DiagnosisPageTest : public PageFixture {
protected:
    void loadBoth(DiagnosisPage& page, bool force = false) {
        int done = 0;
        page.loadRecentAlerts(false, force, [&] { ++done; });
        page.loadHistory(force, [&] { ++done; });
        ASSERT_TRUE(qv::test::waitUntil([&] { return done == 2; }, 10000));
        qv::test::waitUntil([] { return false; }, 50);  // the queued deliveries
    }

    int requestsTo(const std::string& path) const {
        int count = 0;
        for (const auto& entry : server_.requests()) count += entry["path"] == path ? 1 : 0;
        return count;
    }
};

// The badges of the page's header, in order.
QStringList headerBadges(const DiagnosisPage& page) {
    QStringList texts;
    for (const auto* badge : page.findChildren<design::QVBadge*>())
        if (badge->isVisibleTo(&page)) texts << badge->text();
    return texts;
}

// While the server cannot be reached the page claims nothing live: no
// "Live telemetry", no "online", and it says why.
TEST_F(DiagnosisPageTest, NothingLiveWhileTheServerIsUnreachable) {
    model_->setSelectedVIN(kNova);  // a streaming car, online in the sample
    DiagnosisPage page(*context_);
    qv::test::settle(30);
    QStringList badges = headerBadges(page);
    EXPECT_TRUE(badges.contains(QStringLiteral("Live telemetry"))) << badges.join(u'|').toStdString();
    EXPECT_TRUE(badges.contains(QStringLiteral("online")));

    server_.stop();
    refreshAndWait();
    ASSERT_TRUE(model_->serverUnreachable());
    qv::test::settle(30);
    badges = headerBadges(page);
    EXPECT_FALSE(badges.contains(QStringLiteral("Live telemetry"))) << badges.join(u'|').toStdString();
    EXPECT_FALSE(badges.contains(QStringLiteral("online")));
    EXPECT_TRUE(badges.contains(QStringLiteral("Server unreachable")));
    EXPECT_TRUE(badges.contains(QStringLiteral("last known: online")));
}

// The driving probe answers every second while a car drives, each answer a
// little older: the page follows only whether the car drives, and keeps its
// cards when it does.
TEST_F(DiagnosisPageTest, ADrivingAnswerChangesThePageOnlyWhenDrivingChanges) {
    model_->setSelectedVIN(kNova);
    DiagnosisPage page(*context_);
    qv::test::settle(30);
    const auto firstBadge = [&page] { return QPointer(page.findChild<design::QVBadge*>()); };
    const auto answer = [](bool driving, double age) {
        DrivingInfo info;
        info.driving = driving;
        info.dataAge = age;
        return info;
    };

    model_->setDriving(answer(true, 1));
    ASSERT_TRUE(
        qv::test::waitUntil([&] { return page.cardTitles().contains(QStringLiteral("Where the power goes")); }));
    QPointer<design::QVBadge> shown = firstBadge();
    ASSERT_TRUE(shown);
    for (double age : {2.0, 3.0, 4.0}) model_->setDriving(answer(true, age));
    qv::test::settle(30);
    EXPECT_TRUE(shown) << "a newer answer of the same drive made the page again";

    model_->setDriving(answer(false, 5));
    EXPECT_TRUE(qv::test::waitUntil([&] { return page.cardTitles().contains(QStringLiteral("Drain while parked")); }))
        << "the end of the drive must show";
    EXPECT_TRUE(shown) << "the end of the drive changes the power card, not the header";
}

TEST_F(DiagnosisPageTest, LoadsTheSelectedCarAndDropsItOnACarChange) {
    model_->setSelectedVIN(kNova);
    DiagnosisPage page(*context_);
    loadBoth(page);
    ASSERT_TRUE(page.history());
    EXPECT_EQ(page.history()->vin, kNova);
    EXPECT_EQ(page.recentAlerts().vin(), kNova);
    EXPECT_TRUE(page.recentAlerts().loaded());
    EXPECT_TRUE(page.cardTitles().contains(QStringLiteral("Since last week")));

    // A second visit within the cache's age asks the server nothing.
    server_.clearRequests();
    loadBoth(page);
    EXPECT_EQ(requestsTo("/api/app/spark"), 0);
    EXPECT_EQ(requestsTo("/api/app/events"), 0);

    model_->setSelectedVIN(kComet);
    EXPECT_FALSE(page.history());  // the other car's history is gone at once
    loadBoth(page);
    ASSERT_TRUE(page.history());
    EXPECT_EQ(page.history()->vin, kComet);
    for (const auto& event : page.recentAlerts().alerts()) EXPECT_EQ(event.vin, kComet);
}

TEST_F(DiagnosisPageTest, AnalyzeFollowsTheAssistantWithoutALoad) {
    model_->setSelectedVIN(kNova);
    DiagnosisPage page(*context_);
    loadBoth(page);
    ASSERT_FALSE(page.recentAlerts().filtered().empty());
    const auto offer = [&](bool available) {
        ServerSettings settings = model_->summary()->settings.value_or(ServerSettings{});
        settings.ai_available = available;
        model_->account().fill(settings);
        qv::test::waitUntil([] { return false; }, 20);
    };
    server_.clearRequests();
    offer(false);
    EXPECT_TRUE(page.findChildren<AIAnalyzeButton*>().isEmpty());
    offer(true);
    EXPECT_FALSE(page.findChildren<AIAnalyzeButton*>().isEmpty());
    offer(false);
    EXPECT_TRUE(page.findChildren<AIAnalyzeButton*>().isEmpty());
    EXPECT_EQ(requestsTo("/api/app/events"), 0);
}

// The column is as wide as the view at every window width: a card that asks
// for more (a long note, a verdict beside its value, the tyre advice) pushed
// the whole column past the right edge, where the scroll area cut it off.
TEST_F(DiagnosisPageTest, TheColumnNeverOutgrowsANarrowView) {
    model_->setSelectedVIN(kComet);  // the car with the most verdicts and notes
    DiagnosisPage page(*context_);
    loadBoth(page);
    ASSERT_TRUE(page.history());
    auto* area = page.findChild<design::QuietScrollArea*>();
    ASSERT_TRUE(area);
    for (const int width : {400, 580, 780}) {
        page.resize(width, 600);
        page.show();
        qv::test::waitUntil([] { return false; }, 50);
        EXPECT_LE(area->widget()->width(), area->viewport()->width()) << "at " << width;
        EXPECT_LE(area->widget()->minimumSizeHint().width(), area->viewport()->width()) << "at " << width;
    }
}

TEST_F(DiagnosisPageTest, AFailedHistoryIsShownAndTheRestStays) {
    model_->setSelectedVIN(kComet);
    server_.fault(Json{{"path", "/api/app/*"}, {"mode", "status"}, {"status", 500}});
    DiagnosisPage page(*context_);
    loadBoth(page, true);
    EXPECT_FALSE(page.history());
    EXPECT_FALSE(page.historyError().isEmpty());
    EXPECT_TRUE(page.cardTitles().contains(QStringLiteral("History")));
    EXPECT_TRUE(page.cardTitles().contains(QStringLiteral("Battery cells")));
    EXPECT_FALSE(page.recentAlerts().loaded());
    EXPECT_EQ(page.recentAlerts().emptyLine()->text, "Recent alerts could not be loaded.");
}

TEST_F(DiagnosisPageTest, PressingAnAlertOpensItUntilARetryClosesEveryRow) {
    model_->setSelectedVIN(kNova);
    DiagnosisPage page(*context_);
    page.showSettled();  // the rows without their entrance
    EXPECT_TRUE(page.appeared());
    loadBoth(page);
    const auto rows = [&] { return page.findChildren<AlertRowView*>(); };
    ASSERT_FALSE(rows().isEmpty());
    const QString name = rows().front()->accessibleName();
    rows().front()->press();
    qv::test::waitUntil([] { return false; }, 20);  // the list is rebuilt after the press
    ASSERT_TRUE(rows().front()->isOpen());
    EXPECT_EQ(rows().front()->accessibleName(), name);
    auto* panel = rows().front()->findChild<QWidget*>(QStringLiteral("qv.diagnosis.alertPanel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(page.recentAlerts().expanded.size(), 1u);

    loadBoth(page, true);  // a forced load keeps no row open
    EXPECT_FALSE(rows().front()->isOpen());
}
}  // namespace
}  // namespace qv::app
