// Each card renders from a model fed with the sample cars' readings, follows
// new readings, and the dashboard shows the cards instead of placeholders.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QRandomGenerator>
#include <QToolTip>
#include <fstream>

#include "CardsTestSupport.h"
#include "app/charts/ChartView.h"
#include "app/dashboard/DashCards.h"
#include "app/dashboard/DashboardPage.h"
#include "app/dashboard/DriveStripView.h"
#include "app/dashboard/cards/BatteryCard.h"
#include "app/dashboard/cards/CardMakers.h"
#include "app/dashboard/cards/ChargingCard.h"
#include "app/dashboard/cards/DashCardHub.h"
#include "app/dashboard/cards/DriveCard.h"
#include "app/dashboard/cards/HealthCard.h"
#include "app/dashboard/cards/TiresCard.h"
#include "app/design/Appearance.h"
#include "app/design/PulseRing.h"
#include "app/design/SystemPrefs.h"
#include "app/design/TextStyles.h"
#include "app/kit/ChargeLimitBar.h"
#include "app/kit/StatRows.h"
#include "app/model/AppModel.h"
#include "app/page/PageContext.h"
#include "app/services/CarCommandService.h"
#include "app/shell/Router.h"
#include "app/support/EventLoop.h"
#include "app/support/PaintLog.h"
#include "core/model/Driving.h"
#include "core/model/OnDemandReader.h"
#include "support/TestHome.h"

namespace qv::app::pages {
namespace {

Json fixture(const std::string& name) {
    std::ifstream file(std::string(QUORVEL_FIXTURES) + "/server/" + name);
    return Json::parse(file);
}

constexpr const char* kVin = "5YJ3E7EB2NF000001";

class DashCardViews : public ::testing::Test {
protected:
    void SetUp() override {
        model.setSummary(fromJson<Summary>(fixture("summary.json")));
        model.setSelectedVIN(kVin);
        model.setLatest(fromJson<Latest>(fixture(std::string("latest-") + kVin + ".json")));
        model.setBattery(fromJson<BatteryHealth>(fixture(std::string("battery-") + kVin + ".json")));
        DashCardHub::Hooks hooks;
        hooks.canSendCommands = [] { return true; };
        hooks.commitChargeLimit = [this](double percent) { committedLimits.push_back(percent); };
        hub = std::make_unique<DashCardHub>(model, nullptr, std::move(hooks));
    }

    // Renders the card at a card's width and reports whether it painted anything.
    static bool renders(QWidget* card) {
        card->resize(560, card->heightForWidth(560) > 0 ? card->heightForWidth(560) : card->sizeHint().height());
        const QImage image = card->grab().toImage();
        return !image.isNull() && image.height() > 40;
    }

    qv::test::TestHome home;
    AppModel model;
    std::unique_ptr<DashCardHub> hub;
    std::vector<double> committedLimits;
};

TEST_F(DashCardViews, EveryCardOfTheTableRenders) {
    for (const char* id : {"battery", "health", "charging", "drive", "security", "status", "tires"}) {
        std::unique_ptr<QWidget> card(makeDashCard(id, *hub, nullptr));
        ASSERT_TRUE(card) << id;
        EXPECT_EQ(card->objectName(), QString::fromUtf8(id));
        EXPECT_TRUE(renders(card.get())) << id;
    }
    EXPECT_EQ(makeDashCard("no-such-card", *hub, nullptr), nullptr);
}

TEST_F(DashCardViews, EveryCatalogueCardHasItsOwnCard) {
    // Every id of the catalogue is made by the table, never left to the
    // placeholder; the live driving card too.
    for (const CardEntry& entry : kCardCatalogue) {
        std::unique_ptr<QWidget> card(makeDashCard(entry.id, *hub, nullptr));
        EXPECT_TRUE(card) << entry.id;
    }
}

TEST_F(DashCardViews, CardsRenderWithoutReadings) {
    model.setLatest(std::nullopt);
    model.setBattery(std::nullopt);
    for (const char* id : {"battery", "health", "charging", "drive", "security", "status", "tires"}) {
        std::unique_ptr<QWidget> card(makeDashCard(id, *hub, nullptr));
        EXPECT_TRUE(renders(card.get())) << id;
    }
}

TEST_F(DashCardViews, CardsFollowNewReadingsAndTheSideData) {
    BatteryCard battery(*hub);
    ChargingCard charging(*hub);
    EXPECT_FALSE(battery.trend()->showsTrend());
    SideData side;
    side.vin = kVin;
    side.spark["BatteryLevel"] = {{1000, 50}, {2000, 51}};
    hub->setSide(side);
    EXPECT_TRUE(battery.trend()->showsTrend());
    side.vin = "7SAYGDEE9PF000002";  // another car's series never show here
    hub->setSide(side);
    EXPECT_FALSE(battery.trend()->showsTrend());

    model.setLatest(testing::readings(R"({"DetailedChargeState": "Charging", "ACChargingPower": 11})"));
    EXPECT_TRUE(charging.showsStrip());
    model.setLatest(testing::readings(R"({"DetailedChargeState": "Disconnected", "ChargeLimitSoc": 90})"));
    EXPECT_FALSE(charging.showsStrip());
    EXPECT_EQ(battery.limitCaption(), QStringLiteral("limit 90%"));
}

// A driving car changes its readings every report: the rows keep their
// widgets and show the new values; other rows are made anew.
TEST_F(DashCardViews, RowsWithNewReadingsKeepTheirWidgets) {
    RowsView rows;
    rows.setRows({{"Rated range", "310 km", std::nullopt, std::nullopt}, {"Pack voltage", "362 V", "idle", "help"}});
    const auto before = rows.findChildren<design::KVRow*>();
    ASSERT_EQ(before.size(), 2);
    rows.setRows({{"Rated range", "309 km", std::nullopt, std::nullopt}, {"Pack voltage", "361 V", "drawing", "help"}});
    const auto after = rows.findChildren<design::KVRow*>();
    EXPECT_EQ(after, before) << "the same rows were made anew";
    EXPECT_EQ(after[0]->parts().head, QStringLiteral("309 km"));
    EXPECT_EQ(after[1]->parts().head, QStringLiteral("361 V"));
    EXPECT_EQ(after[1]->parts().tail, QStringLiteral("drawing"));

    rows.setRows({{"Rated range", "309 km", std::nullopt, std::nullopt}});
    qv::test::settle(0);  // the rows that went are freed
    ASSERT_EQ(rows.findChildren<design::KVRow*>().size(), 1);
    EXPECT_EQ(rows.findChildren<design::KVRow*>().front()->objectName(), QStringLiteral("Rated range"));
}

// The same stats with a new figure keep their widgets; other stats are made anew.
TEST_F(DashCardViews, StatsWithNewReadingsKeepTheirWidgets) {
    StatsView stats(Qt::Horizontal, 18);
    stats.setStats({{"71%", "charge", false}, {"69%", "usable", true}});
    const auto before = stats.findChildren<design::Stat*>();
    ASSERT_EQ(before.size(), 2);
    stats.setStats({{"70.9%", "charge", false}, {"69%", "usable", true}});
    EXPECT_EQ(stats.findChildren<design::Stat*>(), before) << "the same stats were made anew";
    stats.setStats({{"70.9%", "charge", false}});
    qv::test::settle(0);  // the stats that went are freed
    EXPECT_EQ(stats.findChildren<design::Stat*>().size(), 1);
}

// A reading with the same figures draws nothing on the battery card; a new
// level repaints the figures that show it, not the card around them.
TEST_F(DashCardViews, TheBatteryCardRepaintsOnlyTheFiguresAReadingChanged) {
    design::SystemPrefs::instance().setReduceMotionForTesting(true);  // the bar's fill lands at once
    const char* reading = R"({"BatteryLevel": 60, "ChargeLimitSoc": 80, "DetailedChargeState": "Disconnected"})";
    model.setLatest(testing::readings(reading));
    BatteryCard battery(*hub);
    battery.resize(560, battery.heightForWidth(560));
    battery.show();
    qv::test::PaintLog log(&battery);
    ASSERT_TRUE(log.waitForFirstFrame());

    model.setLatest(testing::readings(reading));
    qv::test::settle();
    EXPECT_TRUE(log.paints.empty()) << "the same figures again";

    model.setLatest(
        testing::readings(R"({"BatteryLevel": 61, "ChargeLimitSoc": 80, "DetailedChargeState": "Disconnected"})"));
    ASSERT_TRUE(qv::test::waitUntil([&] { return !log.paintedOf(battery.limitBar()).isEmpty(); }));
    qv::test::settle();
    const QRect bar = log.paintedOf(battery.limitBar());
    EXPECT_LT(bar.width(), battery.limitBar()->width() / 4) << "only the fill's end moved";
    EXPECT_FALSE(log.paintedOf(&battery).intersects(battery.rows()->geometry())) << "the rows show nothing new";
    EXPECT_TRUE(log.paintedOf(battery.rows()).isEmpty());
    EXPECT_TRUE(log.paintedOf(battery.trend()).isEmpty());
    design::SystemPrefs::instance().setReduceMotionForTesting(std::nullopt);
}

// A reading that changes nothing the climate card shows (a charging car's
// level) keeps the card's widgets; a new cabin temperature is shown.
TEST_F(DashCardViews, TheClimateCardKeepsItsWidgetsForAReadingItDoesNotShow) {
    const auto reading = [](int level, int inside) {
        return testing::readings(R"({"BatteryLevel": )" + std::to_string(level) + R"(, "InsideTemp": )" +
                                 std::to_string(inside) + R"(, "OutsideTemp": 12, "ClimateOn": false})");
    };
    model.setLatest(reading(60, 21));
    std::unique_ptr<QWidget> climate(makeDashCard("climate", *hub, nullptr));
    ASSERT_TRUE(climate);
    climate->resize(560, 600);
    climate->show();
    qv::test::settle();
    const auto before = climate->findChildren<QWidget*>();
    ASSERT_FALSE(before.isEmpty());
    const auto texts = [&] {
        QStringList all;
        for (const QLabel* label : climate->findChildren<QLabel*>()) all << label->text();
        return all.join(QLatin1Char('|'));
    };
    model.setLatest(reading(61, 21));
    qv::test::settle();
    EXPECT_EQ(climate->findChildren<QWidget*>(), before) << "the card was made anew for a level it does not show";
    model.setLatest(reading(61, 23));
    EXPECT_TRUE(qv::test::waitUntil([&] { return texts().contains(QStringLiteral("23")); })) << texts().toStdString();
}

TEST_F(DashCardViews, TheLimitDragCommitsOnceThroughThePage) {
    BatteryCard battery(*hub);
    battery.resize(560, 600);
    emit battery.limitBar()->limitChanged(70);
    EXPECT_EQ(battery.limitCaption(), QStringLiteral("limit 70%"));
    EXPECT_TRUE(committedLimits.empty());
    emit battery.limitBar()->limitCommitted(70);
    EXPECT_EQ(committedLimits, std::vector<double>{70});
}

// Given more room than its readings take (as the first layout of a start
// gives it, before the page is laid out again), the battery card keeps its
// readings where they stand at its own height: nothing moves once the page
// settles.
TEST_F(DashCardViews, TheBatteryCardsReadingsStayPutInMoreRoomThanTheyTake) {
    BatteryCard battery(*hub);
    const int own = battery.heightForWidth(560);
    ASSERT_GT(own, 0);
    // Where the card's layout puts its limit row and its rows at a height.
    const auto placesAt = [&](int height) {
        battery.layout()->setGeometry(QRect(0, 0, 560, height));
        return std::vector<int>{battery.limitBar()->parentWidget()->geometry().y(), battery.rows()->geometry().y()};
    };
    const auto atOwnHeight = placesAt(own);
    EXPECT_EQ(placesAt(own + 40), atOwnHeight);
}

TEST_F(DashCardViews, OutsideTextsShowAsPlainText) {
    model.setLatest(
        testing::readings(R"({"DestinationName": "<b>Home</b>", "MinutesToArrival": 5, "TpmsPressureFl": 2.9})"));
    DriveCard drive(*hub);
    const auto* row = drive.arrival()->findChild<design::KVRow*>(QStringLiteral("Destination"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->parts().whole, QStringLiteral("<b>Home</b>"));
    for (const QLabel* label : drive.findChildren<QLabel*>()) EXPECT_EQ(label->textFormat(), Qt::PlainText);
    HealthCard health(*hub);
    for (const QLabel* label : health.findChildren<QLabel*>()) EXPECT_EQ(label->textFormat(), Qt::PlainText);
    TiresCard tires(*hub);
    for (const QLabel* label : tires.findChildren<QLabel*>())
        if (!label->text().isEmpty()) {
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
        }
}

// The whole dashboard over the sample car's summary and readings.
class DashboardCardTable : public ::testing::Test {
protected:
    DashboardCardTable() {
        model.setSummary(fromJson<Summary>(fixture("summary.json")));
        model.setSelectedVIN(kVin);
        setSampleLatest();
    }
    void setSampleLatest() { model.setLatest(fromJson<Latest>(fixture(std::string("latest-") + kVin + ".json"))); }

    qv::test::TestHome home;
    AppModel model;
    shell::Router router;
    CarCommandService commands{model};
    PageContext context{model, router.requests(), commands};
};

TEST_F(DashboardCardTable, ThePageShowsTheBuiltCardsInsteadOfPlaceholders) {
    model.setBattery(fromJson<BatteryHealth>(fixture(std::string("battery-") + kVin + ".json")));
    DashboardPage page(context);
    page.resize(1000, 800);
    page.show();
    for (const char* id : {"battery", "health", "charging", "status"}) {
        auto* card = page.findChild<DashCard*>(QString::fromUtf8(id));
        EXPECT_TRUE(card) << id;
    }
}

// The last drive's card shows while the car is out of contact mid-drive; new
// readings then update it and leave the other cards as they are.
TEST_F(DashboardCardTable, TheLastDriveCardFollowsReadingsWithoutRebuildingTheCards) {
    DrivingInfo stale;
    stale.staleDriving = true;
    stale.state = "online";
    stale.gear = "D";
    model.setDriving(stale);
    DashboardPage page(context);
    page.resize(1000, 800);
    page.show();
    const QPointer<LastDriveView> lastDrive = page.findChild<LastDriveView*>();
    const QPointer<DashCard> battery = page.findChild<DashCard*>(QStringLiteral("battery"));
    ASSERT_TRUE(lastDrive);
    ASSERT_TRUE(battery);
    EXPECT_TRUE(lastDrive->noticeText().contains(QStringLiteral("in D ")));
    stale.gear = "R";
    model.setDriving(stale);
    setSampleLatest();
    ASSERT_TRUE(lastDrive);  // the same card, not a new one in its place
    EXPECT_TRUE(battery);
    EXPECT_TRUE(lastDrive->noticeText().contains(QStringLiteral("in R ")));
}

// No answer comes to end a drive the car stopped reporting (a frozen server):
// at the moment its last reading outlives the keep-alive the live strip goes
// and the last drive's card comes, on the clock alone.
TEST_F(DashboardCardTable, ADriveNobodyHearsOfGoesOutOfContactOnTheClock) {
    double nowSeconds = 1'800'000'000;
    model.setClock([&nowSeconds] { return nowSeconds; });
    DrivingInfo live;
    live.driving = true;
    live.state = "online";
    live.gear = "D";
    live.speed = 31;
    live.lastReadAt = (nowSeconds - 74.9) * 1000;
    model.applyCarState(live, kVin);
    DashboardPage page(context);
    page.resize(1000, 800);
    page.show();
    ASSERT_TRUE(page.strip());
    EXPECT_FALSE(page.strip()->isHidden());
    EXPECT_FALSE(page.findChild<LastDriveView*>());
    nowSeconds += 0.2;
    ASSERT_TRUE(qv::test::waitUntil([&] { return page.strip()->isHidden() && page.findChild<LastDriveView*>(); }));
    EXPECT_TRUE(page.findChild<LastDriveView*>()->noticeText().contains(QStringLiteral("in D ")));
}

// Out of contact, nothing new arrives to move the card on: its age counts
// on by itself, past the minute it was shown at.
TEST(LastDriveAge, TheLastReportsAgeCountsOnWithoutNewReadings) {
    DrivingInfo stale;
    stale.staleDriving = true;
    stale.gear = "D";
    const double nowMs = 1'800'000'000'000;
    stale.lastReadAt = nowMs - 59'000;
    LastDriveView view;
    view.show();
    view.setDriving(&stale, nowMs);
    EXPECT_TRUE(view.noticeText().contains(QStringLiteral(", 59s ago.")));
    ASSERT_TRUE(qv::test::waitUntil([&] { return view.noticeText().contains(QStringLiteral(", 1m ago.")); }, 10000))
        << view.noticeText().toStdString();
}

// A frame of the live dot's ring repaints the patch around the dot: the
// strip painted for that patch alone gives the pixels of the whole strip
// there, and so does a patch across its outline.
// The strip's "range" is one of the car's several ranges: its cell says which,
// to a screen reader and, through the strip the pointer reaches, as a tooltip.
TEST(DriveStripCells, TheRangeCellSaysWhichRangeItIs) {
    qv::test::TestHome home;
    AppModel model;
    model.setDriving(decode<DrivingInfo>(R"({"driving": true, "soc": 71, "range": 215.6})"));
    DriveStripView strip(model);
    strip.resize(640, 220);
    strip.show();
    const auto cellCaptioned = [&](const QString& caption) -> QWidget* {
        for (auto* label : strip.findChildren<design::StyledLabel*>())
            if (label->sourceText() == caption) return label->parentWidget();
        return nullptr;
    };
    QWidget* range = cellCaptioned(QStringLiteral("range"));
    QWidget* battery = cellCaptioned(QStringLiteral("battery"));
    ASSERT_TRUE(range && battery);
    EXPECT_EQ(range->accessibleDescription(), "Estimated range");
    EXPECT_TRUE(battery->accessibleDescription().isEmpty());
    EXPECT_TRUE(battery->toolTip().isEmpty());

    const QPoint at = range->mapTo(&strip, range->rect().center());
    QHelpEvent help(QEvent::ToolTip, at, strip.mapToGlobal(at));
    QCoreApplication::sendEvent(&strip, &help);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), range->toolTip());
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("Estimated range")));
    QToolTip::hideText();
}

TEST(DriveStripPaint, APatchGivesThePixelsOfTheWholeStrip) {
    qv::test::TestHome home;
    AppModel model;
    DriveStripView strip(model);
    strip.resize(640, 220);
    strip.show();
    auto* ring = strip.findChild<design::PulseRing*>();
    ASSERT_TRUE(ring);
    QImage ground(strip.size(), QImage::Format_ARGB32_Premultiplied);
    QRandomGenerator noise(7);
    for (int y = 0; y < ground.height(); ++y)
        for (int x = 0; x < ground.width(); ++x) ground.setPixel(x, y, noise.generate() | 0xff000000u);
    const QRect areas[] = {ring->geometry(), {0, 0, 30, 30}, {300, 0, 20, 12}, {0, 100, 10, 20}};
    using design::Appearance;
    for (const Appearance appearance : {Appearance::Light, Appearance::Art, Appearance::Space}) {
        design::ScopedAppearance scoped(appearance);
        for (const QRect& area : areas) {
            SCOPED_TRACE(std::string(design::appearanceName(appearance)) + " area " + std::to_string(area.x()) + "," +
                         std::to_string(area.y()));
            const auto painted = [&](const QRegion& told) {
                QImage image = ground;
                strip.render(&image, told.boundingRect().topLeft(), told, QWidget::DrawChildren);
                return image.copy(area);
            };
            EXPECT_EQ(painted(QRegion(strip.rect())), painted(QRegion(area)));
        }
    }
}

}  // namespace
}  // namespace qv::app::pages
