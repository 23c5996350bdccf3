// The charges page against the local server: what it asks for, the rows and
// totals it shows, a failed load with its Retry, the drain and health cards,
// the sheet's curve, and the cache keys it loads under.

#include <QDateTime>
#include <QPointer>

#include "app/charging/BatteryHealthCard.h"
#include "app/charging/ChargeCurveView.h"
#include "app/charging/ChargeDetailSheet.h"
#include "app/charging/ChargesPage.h"
#include "app/charging/ChargingLook.h"
#include "app/charging/DrainCard.h"
#include "app/charging/SessionsCard.h"
#include "app/design/SiteBadge.h"
#include "app/kit/PeriodRange.h"
#include "app/kit/PushButton.h"
#include "app/kit/StatRows.h"
#include "app/kit/SummaryRows.h"
#include "app/services/ChargingData.h"
#include "app/support/PageFixture.h"
#include "app/support/PageWork.h"
#include "core/store/Preferences.h"
#include "core/text/FormatContext.h"

namespace qv::app::test {
namespace {

using pages::ChargesPage;
using pages::SessionsCard;

constexpr const char* kNova = "5YJ3E7EB2NF000001";

class ChargesPageTest : public PageFixture {
protected:
    void SetUp() override {
        // The first read of an installation forgets the presets once.
        design::loadRangePreset(prefs::chargesRangePreset);
        prefs::set(prefs::chargesRangePreset, prefs::Text("All"));
        PageFixture::SetUp();
        model_->setSelectedVIN(kNova);
        server_.clearRequests();
    }
    void TearDown() override {
        ChargingData::setHistoryCacheForTesting({});
        ChargingData::setDrainCacheForTesting({});
        PageFixture::TearDown();
    }

    std::unique_ptr<ChargesPage> makePage() {
        auto page = std::make_unique<ChargesPage>(*context_);
        page->resize(1000, 800);
        return page;
    }

    void refresh(ChargesPage& page) {
        bool done = false;
        page.refresh([&] { done = true; });
        ASSERT_TRUE(qv::test::waitUntil([&] { return done; }, 5000));
    }
};

TEST_F(ChargesPageTest, LoadsTheCarsSessionsAndDrain) {
    auto page = makePage();
    refresh(*page);
    const auto charging = queries("/api/app/charging");
    ASSERT_FALSE(charging.empty());
    EXPECT_NE(charging[0].find(std::string("vin=") + kNova), std::string::npos);
    EXPECT_NE(charging[0].find("offset=0"), std::string::npos);
    ASSERT_EQ(queries("/api/app/drain").size(), 1u);

    // The sample holds five sessions of this car, newest first.
    auto* sessions = page->sessionsCard();
    EXPECT_EQ(sessions->status(), SessionsCard::Status::rows);
    ASSERT_EQ(sessions->rowCount(), 5);
    EXPECT_EQ(sessions->row(0)->fields().title, QStringLiteral("Home"));
    EXPECT_TRUE(page->drainCard()->isVisibleTo(page.get()));
    EXPECT_TRUE(page->healthCard()->isVisibleTo(page.get()));

    // A search narrows the list and the totals together.
    page->setQuery(QStringLiteral(" supercharger "));
    EXPECT_EQ(sessions->rowCount(), 2);
    // A supercharger's second line opens with its kind, in semibold and the kind's red.
    const auto& superFields = sessions->row(0)->fields();
    ASSERT_TRUE(superFields.sub && superFields.subEmphasis);
    EXPECT_EQ(superFields.sub->left(superFields.subEmphasis->length), QStringLiteral("Supercharger"));
    EXPECT_EQ(superFields.subEmphasis->start, 0);
    EXPECT_EQ(superFields.subEmphasis->ink, design::siteKindColor("supercharger"));
    page->setQuery(QStringLiteral("nowhere at all"));
    EXPECT_EQ(sessions->status(), SessionsCard::Status::empty);
    EXPECT_TRUE(sessions->statusText().startsWith(QStringLiteral("No charging sessions in this range. ")));
}

// Coming back to the page asks the cache again, which fetches what has grown
// older than a minute; a page that never left asks nothing more.
TEST_F(ChargesPageTest, ComingBackAsksTheCacheAgain) {
    std::vector<std::pair<std::string, bool>> asked;  // the key's kind, forced
    ChargingData::setHistoryCacheForTesting(
        [&](const std::string&, bool force, const std::function<ChargingFull()>&,
            const std::function<void(const ChargingFull&)>& deliver) -> std::optional<double> {
            asked.emplace_back("history", force);
            deliver(ChargingFull{std::vector<ChargeSessionFull>{}});
            return 0.0;
        });
    ChargingData::setDrainCacheForTesting([&](const std::string&, bool force, const std::function<DrainReport()>&,
                                              const std::function<void(const DrainReport&)>& deliver) {
        asked.emplace_back("drain", force);
        deliver(DrainReport{});
        return std::optional<double>(0.0);
    });
    auto page = makePage();
    page->show();
    // Both loads over: one still running when the page comes back is left
    // to end, not asked again (a busy machine delivers their ends late).
    ASSERT_TRUE(qv::test::waitUntil([&] { return asked.size() == 2 && !page->startLoadsRunning(); }, 5000));
    EXPECT_EQ(asked.size(), 2u) << "shown once, asked once";

    page->hide();
    page->show();
    ASSERT_TRUE(qv::test::waitUntil([&] { return asked.size() == 4; }, 5000));
    for (const auto& [kind, force] : asked) EXPECT_FALSE(force) << kind << ": the cache decides by age";
}

TEST_F(ChargesPageTest, AFailedLoadSaysSoAndRetries) {
    server_.fault(Json{{"path", "/api/app/charging"}, {"mode", "status"}, {"status", 500}, {"count", 1}});
    auto page = makePage();
    refresh(*page);
    auto* sessions = page->sessionsCard();
    EXPECT_EQ(sessions->status(), SessionsCard::Status::failed);
    EXPECT_EQ(sessions->statusText(), QStringLiteral("Could not load charging history."));
    // No totals of zero that would read as a period without charging.
    EXPECT_FALSE(page->totals()->isVisibleTo(page.get()));

    emit sessions->retryRequested();
    ASSERT_TRUE(qv::test::waitUntil([&] { return sessions->status() == SessionsCard::Status::rows; }, 5000));
    EXPECT_EQ(sessions->rowCount(), 5);
    EXPECT_TRUE(page->totals()->isVisibleTo(page.get()));
}

TEST_F(ChargesPageTest, RetryShowsItIsAskingAndAFailureSaysWhenItCame) {
    server_.fault(Json{{"path", "/api/app/charging"}, {"mode", "status"}, {"status", 500}});
    auto page = makePage();
    page->show();
    refresh(*page);
    auto* sessions = page->sessionsCard();
    ASSERT_EQ(sessions->status(), SessionsCard::Status::failed);
    EXPECT_TRUE(sessions->triedText().startsWith(QStringLiteral("Last tried at "))) << "the failure says when";

    // The server still refuses: the retry settles on a failure again.
    server_.clearRequests();
    sessions->retryButton()->click();
    ASSERT_TRUE(qv::test::waitUntil(
        [&] { return !server_.requestsTo("/api/app/charging").empty() && !sessions->retryButton()->busy(); }, 5000));
    EXPECT_EQ(sessions->status(), SessionsCard::Status::failed);
    EXPECT_TRUE(sessions->triedText().startsWith(QStringLiteral("Last tried at ")));
    EXPECT_EQ(sessions->retryButton()->text(), QStringLiteral("Retry"));

    // A retried request held by the server: the button says it is asking.
    server_.clearFaults();
    server_.clearRequests();
    server_.fault(Json{{"path", "/api/app/charging"}, {"mode", "stall"}, {"ms", 120000}, {"count", 1}});
    sessions->retryButton()->click();
    ASSERT_TRUE(qv::test::waitUntil([&] { return !server_.requestsTo("/api/app/charging").empty(); }, 5000));
    EXPECT_TRUE(sessions->retryButton()->busy());
    EXPECT_EQ(sessions->retryButton()->text(), QStringLiteral("Retrying\u2026"));
    sessions->retryButton()->click();  // busy: not asked twice
    server_.releaseStalls();
    ASSERT_TRUE(qv::test::waitUntil([&] { return sessions->status() == SessionsCard::Status::rows; }, 5000));
    EXPECT_FALSE(sessions->retryButton()->busy());
    int firstPages = 0;
    for (const auto& request : server_.requestsTo("/api/app/charging"))
        if (request["query"].get<std::string>().find("offset=0") != std::string::npos) ++firstPages;
    EXPECT_EQ(firstPages, 1);
}

TEST_F(ChargesPageTest, AFailedDrainLoadSaysSoInTheInsightsAndRetries) {
    server_.fault(Json{{"path", "/api/app/drain"}, {"mode", "status"}, {"status", 500}, {"count", 1}});
    auto page = makePage();
    refresh(*page);
    EXPECT_FALSE(page->drainCard()->isVisibleTo(page.get()));
    EXPECT_EQ(page->insightsStatusText(), QStringLiteral("Could not load the standing-still drain."));
    // The health card does not hang on the drain: it still shows.
    EXPECT_TRUE(page->healthCard()->isVisibleTo(page.get()));

    auto* retry = page->findChild<QWidget*>(QStringLiteral("qv.charges.drainRetry"));
    ASSERT_NE(retry, nullptr);
    EXPECT_TRUE(retry->isVisibleTo(page.get()));
    page->loadDrain(true);
    ASSERT_TRUE(qv::test::waitUntil([&] { return page->drainCard()->isVisibleTo(page.get()); }, 5000));
    EXPECT_TRUE(page->insightsStatusText().isEmpty());
}

TEST_F(ChargesPageTest, InsightsWithNothingToShowSaySo) {
    // A car without a battery report, and a drain report without a stretch.
    ChargingData::setDrainCacheForTesting([](const std::string&, bool, const std::function<DrainReport()>&,
                                             const std::function<void(const DrainReport&)>& deliver) {
        DrainReport report;
        report.total = 0.4;
        deliver(report);
        return std::optional<double>(0.0);
    });
    model_->setBattery(std::nullopt);
    auto page = makePage();
    refresh(*page);
    EXPECT_FALSE(page->drainCard()->isVisibleTo(page.get()));
    EXPECT_FALSE(page->healthCard()->isVisibleTo(page.get()));
    EXPECT_EQ(page->insightsStatusText(), QStringLiteral("No battery insights for this period yet."));
}

TEST_F(ChargesPageTest, LoadsUnderTheRangesCacheKeys) {
    std::vector<std::string> historyKeys;
    std::vector<std::string> drainKeys;
    ChargingData::setHistoryCacheForTesting(
        [&](const std::string& key, bool, const std::function<ChargingFull()>&,
            const std::function<void(const ChargingFull&)>& deliver) -> std::optional<double> {
            historyKeys.push_back(key);
            deliver(ChargingFull{std::vector<ChargeSessionFull>{}});
            return 0.0;
        });
    ChargingData::setDrainCacheForTesting([&](const std::string& key, bool, const std::function<DrainReport()>&,
                                              const std::function<void(const DrainReport&)>&) {
        drainKeys.push_back(key);
        return std::optional<double>();
    });
    auto page = makePage();
    page->setPreset(QStringLiteral("7d"));
    refresh(*page);
    const std::string range = std::string(kNova) + "|7d";
    ASSERT_FALSE(historyKeys.empty());
    EXPECT_EQ(historyKeys.back(), "charging-v2|" + std::string(kNova) + "|" + range);
    ASSERT_FALSE(drainKeys.empty());
    EXPECT_EQ(drainKeys.back(), "drain|" + std::string(kNova) + "|" + range);
    EXPECT_EQ(prefs::get(prefs::chargesRangePreset), prefs::Text("7d"));
    // Nothing in the last 7 days: the list offers the last 30.
    EXPECT_EQ(page->sessionsCard()->status(), SessionsCard::Status::empty);
    EXPECT_EQ(page->sessionsCard()->statusText(), QStringLiteral("No charging sessions in the last 7 days."));
}

TEST_F(ChargesPageTest, TheSheetLoadsTheSessionsCurve) {
    auto page = makePage();
    refresh(*page);
    server_.clearRequests();
    ASSERT_TRUE(page->held().data() && page->held().data()->sessions && !page->held().data()->sessions->empty());
    auto* sheet = page->openSession(page->held().data()->sessions->front());
    ASSERT_TRUE(qv::test::waitUntil([&] { return sheet->curveLoaded(); }, 5000));
    ASSERT_NE(sheet->curveView(), nullptr);
    EXPECT_EQ(sheet->curveView()->objectName(), QStringLiteral("qv.charges.curve"));
    // A home session asks for AC power and the level; no fallback was needed.
    std::vector<std::string> fields;
    for (const auto& query : queries("/api/app/history")) fields.push_back(query.substr(query.find("field=")));
    std::sort(fields.begin(), fields.end());
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_TRUE(fields[0].starts_with("field=ACChargingPower&"));
    EXPECT_TRUE(fields[1].starts_with("field=BatteryLevel&"));
}

// A locale's longer money text ("1.234,56 €" against "€1,234.56") never
// takes a column from the totals: the figure shrinks inside its tile.
TEST_F(ChargesPageTest, TheTotalsKeepTheirColumnsInALocaleOfLongerMoneyText) {
    struct LocaleReset {
        ~LocaleReset() { setDefaultFormatContextForTesting({}); }
    } reset;
    const auto columns = [](const design::SummaryRow* totals, qreal width) {
        const auto tiles = totals->tileRects(width);
        return std::count_if(tiles.begin(), tiles.end(), [](const QRectF& tile) { return tile.top() == 0; });
    };
    const auto laidOut = [&](const char* locale, int width) {
        setDefaultFormatContextForTesting({locale, "UTC", {}});
        auto page = makePage();
        page->resize(width, 800);  // the figures as the page gives them
        page->show();
        refresh(*page);
        EXPECT_TRUE(qv::test::waitUntil([&] { return page->totals()->isVisible() && page->totals()->width() > 0; }));
        return page;
    };
    // The narrowest band that shows two columns in English (narrower than
    // the page at its least, which a window beside the sidebar may be).
    const auto english = laidOut("en_US", 1000);
    int band = 200;
    while (columns(english->totals(), band) < 2 && band < 1000) ++band;
    ASSERT_EQ(columns(english->totals(), band), 2);
    const auto german = laidOut("de_DE", 1000);
    EXPECT_EQ(columns(german->totals(), band), 2) << "at " << band;
    for (const auto& figure : german->totals()->figures(band))
        EXPECT_LE(figure.width, figure.room) << "a figure cut at " << band;
}

// A drive's readings reach the page every few seconds: one that changes
// nothing it shows makes no widget and paints nothing; one that warms the
// pack repaints its temperature row alone.
TEST_F(ChargesPageTest, AReadingRepaintsOnlyTheFigureItChanged) {
    auto page = makePage();
    page->resize(1000, 4000);  // every card in sight
    refresh(*page);
    qv::test::PageWork work;
    page->show();
    auto* health = page->healthCard();
    QPointer<design::KVRow> row;  // the old page made its rows again
    ASSERT_TRUE(qv::test::waitUntil([&] {
        for (auto* shown : health->findChildren<design::KVRow*>())
            if (shown->parts().head.contains(QChar(0x00b0))) row = shown;
        return row && work.paintsOf(row) > 0;
    }));
    work.clear();

    const auto reading = [&](const char* field, double value) {
        Latest latest = *model_->latest();
        (*latest.data)[field].v = JSONValue::number(value);
        (*latest.data)[field].ts = *(*latest.data)[field].ts + 10'000;
        model_->setLatest(latest);
    };
    reading("VehicleSpeed", 57);  // not on this page
    reading("ModuleTempMax", 31.5);
    ASSERT_TRUE(qv::test::waitUntil([&] { return row && work.paintsOf(row) > 0; }));
    EXPECT_TRUE(row->parts().head.endsWith(QStringLiteral("31.5 \u00b0C"))) << row->parts().head.toStdString();
    EXPECT_EQ(work.madeNames(), std::vector<std::string>{});
    EXPECT_EQ(work.destroyed, 0);
    EXPECT_EQ(work.paintedOutside(qv::test::PageWork::inWindow(row)), std::vector<std::string>{});
}

}  // namespace
}  // namespace qv::app::test
