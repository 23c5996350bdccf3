// The drives page against the local server: the drives it asks for and the
// entries it shows, its failure and empty states, and the trip changes it
// sends (with the bodies the server received) and shows after a reload.

#include <QAbstractButton>
#include <QDateTime>
#include <QPointer>

#include "app/design/Environment.h"
#include "app/design/SystemPrefs.h"
#include "app/design/TextStyles.h"
#include "app/drives/DriveRow.h"
#include "app/drives/DriveSheets.h"
#include "app/drives/DrivesPage.h"
#include "app/kit/ContextMenu.h"
#include "app/kit/FailureNote.h"
#include "app/mapview/RouteDrawing.h"
#include "app/model/AccountSettings.h"
#include "app/model/WriteOutcome.h"
#include "app/support/PageFixture.h"
#include "core/cache/ResponseCache.h"
#include "core/store/Preferences.h"
#include "support/ShortRequestTimeout.h"

namespace qv::app::test {
namespace {

using pages::DrivesPage;

class DrivesPageTest : public PageFixture {
protected:
    void SetUp() override {
        ResponseCache::clearAll();
        PageFixture::SetUp();
    }

    std::unique_ptr<DrivesPage> makeLoadedPage() {
        auto page = std::make_unique<DrivesPage>(*context_);
        page->resize(900, 700);
        // The sample drives are fixed in time: only "All" keeps them in the window.
        page->setPreset(QStringLiteral("All"));
        loadAndWait(*page);
        return page;
    }

    void loadAndWait(DrivesPage& page, bool force = false) {
        bool done = false;
        page.load(force, [&] { done = true; });
        ASSERT_TRUE(qv::test::waitUntil([&] { return done; }, 5000));
    }

    // What each shown entry is: "d1204", "t…-1718".
    static std::vector<std::string> shape(const DrivesPage& page) {
        std::vector<std::string> out;
        for (const auto* row : page.rows()) out.push_back(driveItemId(row->item()));
        return out;
    }
};

TEST_F(DrivesPageTest, ShowsTheSelectedCarsDrivesGroupedIntoTrips) {
    auto page = makeLoadedPage();
    const auto car = model_->selectedCar();
    ASSERT_TRUE(car);
    const auto asked = requestsTo("/api/app/drives");
    ASSERT_FALSE(asked.empty());
    EXPECT_NE(asked.front()["query"].get<std::string>().find("vin=" + car->vin), std::string::npos);
    EXPECT_EQ(shape(*page), (std::vector<std::string>{"d1204", "t" + car->vin + "-1718", "d1200", "d1198"}));
    EXPECT_EQ(page->countText(), QStringLiteral("Drives 4"));
    EXPECT_EQ(page->statusText(), QString());
    ASSERT_GE(page->totals().size(), 3u);
    EXPECT_EQ(page->totals()[1].value, QStringLiteral("4"));
    EXPECT_EQ(page->totals()[1].label, QStringLiteral("drives"));
}

TEST_F(DrivesPageTest, FailureAndEmptyStatesSayWhatHappened) {
    answer("/api/app/drives", R"({"error":"boom"})", 500);
    auto page = makeLoadedPage();
    EXPECT_EQ(page->statusText(), QStringLiteral("Could not load drive history."));
    EXPECT_TRUE(page->rows().empty());

    server_.clearFaults();
    answer("/api/app/drives", R"({"drives":[]})");
    loadAndWait(*page, true);
    EXPECT_TRUE(page->statusText().startsWith(QStringLiteral("No drives recorded in this range. Drives are detected")))
        << page->statusText().toStdString();
    // The shorter periods offer a longer one.
    page->setPreset(QStringLiteral("30d"));
    loadAndWait(*page);
    EXPECT_TRUE(page->statusText().startsWith(QStringLiteral("No drives in the last 30 days. Drives are detected")))
        << page->statusText().toStdString();
    page->setPreset(QStringLiteral("All"));
    // A search that matches nothing says so whatever the period.
    server_.clearFaults();
    loadAndWait(*page, true);
    page->setQuery(QStringLiteral("  nowhere  "));
    EXPECT_TRUE(page->statusText().startsWith(QStringLiteral("No drives recorded in this range.")));
    page->setQuery(QStringLiteral("  OFFICE "));
    EXPECT_FALSE(page->rows().empty());

    // The first pages show as they arrive; a later page that fails says so
    // beside them rather than passing them off as the whole history.
    page->setQuery({});
    server_.clearFaults();
    server_.fault(
        Json{{"path", "/api/app/drives"}, {"mode", "status"}, {"status", 500}, {"body", R"({"error":"boom"})"}});
    server_.fault(Json{{"path", "/api/app/drives"},
                       {"mode", "status"},
                       {"status", 200},
                       {"body", R"({"drives":[{"id":7,"started_at":1700000000000}],"nextOffset":1})"},
                       {"count", 1}});
    ResponseCache::clearAll();  // nothing known: the pages show as they come
    loadAndWait(*page, true);
    EXPECT_EQ(page->rows().size(), 1u);
    EXPECT_EQ(page->statusText(), QStringLiteral("Could not load drive history."));
}

TEST_F(DrivesPageTest, PicksNarrowTheTotalsAndMergeSendsTheTrimmedName) {
    auto page = makeLoadedPage();
    page->clickRow(0, {false, true});  // Ctrl: pick mode with only d1204
    EXPECT_TRUE(page->picks().selecting);
    EXPECT_EQ(page->countText(), QStringLiteral("Drives 1 of 4"));
    page->clickRow(3, {true, false});  // Shift: ctrl's entry is the anchor, so 0…3
    EXPECT_EQ(page->picks().picked->size(), 5u);

    page->pickNone();
    page->clickRow(2, {false, true});
    page->clickRow(3, {false, true});
    const auto plan = page->currentMergePlan();
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->legs.size(), 2u);

    bool done = false;
    page->mergePicked("  Errands \t", [&](const pages::TripChangeAnswer& answer) { done = answer.ok; });
    ASSERT_TRUE(qv::test::waitUntil([&] { return done; }, 5000));
    const auto merges = requestsTo("/api/app/drives/merge");
    ASSERT_EQ(merges.size(), 1u);
    EXPECT_EQ(merges[0]["body"], R"({"ids":[1198,1200],"name":"Errands"})");
    EXPECT_FALSE(page->picks().selecting);
    // The reload went past the cache and shows the new trip.
    EXPECT_EQ(page->rows().size(), 3u);
    EXPECT_EQ(page->lastError(), QString());
}

TEST_F(DrivesPageTest, APickKeepsTheRowsAndRedoesOnlyTheirChecks) {
    auto page = makeLoadedPage();
    const auto before = page->rows();
    std::vector<QPointer<design::LogRow>> texts;
    for (const auto* row : before) texts.emplace_back(row->logRow());
    page->clickRow(0, {false, true});
    page->clickRow(2, {false, true});
    const auto after = page->rows();
    ASSERT_EQ(after, before);
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_TRUE(texts[i] && after[i]->logRow() == texts[i]) << "row " << i << " built its texts again";
        EXPECT_TRUE(after[i]->pickLook().showCheck);
        EXPECT_EQ(after[i]->pickLook().counted, i == 0 || i == 2) << "row " << i;
    }
}

TEST_F(DrivesPageTest, RenameAndSplitSendTheFirstLegAndFailuresShow) {
    auto page = makeLoadedPage();
    const auto& trip = std::get<Trip>(page->rows()[1]->item());
    // A trip's second line opens with "Trip" in semibold and the title's ink; a drive's has no such word.
    const auto& tripFields = page->rows()[1]->logRow()->fields();
    ASSERT_TRUE(tripFields.sub && tripFields.subEmphasis);
    EXPECT_EQ(tripFields.sub->left(tripFields.subEmphasis->length + 3), QStringLiteral("Trip \u00b7 "));
    EXPECT_FALSE(tripFields.subEmphasis->ink);
    EXPECT_FALSE(page->rows()[0]->logRow()->fields().subEmphasis);
    bool done = false;
    page->renameTrip(trip, " Lake  ", [&](const pages::TripChangeAnswer& answer) { done = answer.ok; });
    ASSERT_TRUE(qv::test::waitUntil([&] { return done; }, 5000));
    ASSERT_EQ(requestsTo("/api/app/drives/trip-name").size(), 1u);
    EXPECT_EQ(requestsTo("/api/app/drives/trip-name")[0]["body"], R"({"id":1202,"name":"Lake"})");
    ASSERT_TRUE(std::holds_alternative<Trip>(page->rows()[1]->item()));
    EXPECT_EQ(firstTripName(std::get<Trip>(page->rows()[1]->item()).legs), "Lake");

    done = false;
    page->splitTrip(std::get<Trip>(page->rows()[1]->item()),
                    [&](const pages::TripChangeAnswer& answer) { done = answer.ok; });
    ASSERT_TRUE(qv::test::waitUntil([&] { return done; }, 5000));
    EXPECT_EQ(requestsTo("/api/app/drives/split")[0]["body"], R"({"id":1202})");
    EXPECT_EQ(page->rows().size(), 5u);  // the trip's legs stand alone again

    answer("/api/app/drives/split", R"({"ok":false,"error":"refused","message":"Not now."})");
    Trip any{{std::get<Drive>(page->rows()[0]->item())}};
    std::optional<pages::TripChangeAnswer> failed;
    page->splitTrip(any, [&](const pages::TripChangeAnswer& answer) { failed = answer; });
    ASSERT_TRUE(qv::test::waitUntil([&] { return failed.has_value(); }, 5000));
    EXPECT_FALSE(failed->ok);
    EXPECT_EQ(failed->error, QStringLiteral("Not now."));
    EXPECT_EQ(page->lastError(), QStringLiteral("Not now."));
}

// A rename or split whose answer never came may still be made: the page says
// so in place of "That didn't work", and reads the drives again once the
// server answers.
TEST_F(DrivesPageTest, ATripChangeWithoutAnAnswerSaysItMayStillHappenAndReadsAgain) {
    using namespace std::chrono_literals;
    auto page = makeLoadedPage();
    page->show();
    const Trip trip = std::get<Trip>(page->rows()[1]->item());
    struct Case {
        const char* name;
        const char* path;
        std::function<void(pages::TripChangeDone)> change;
    };
    const Case cases[] = {
        {"rename", "/api/app/drives/trip-name",
         [&](pages::TripChangeDone done) { page->renameTrip(trip, "Lake", std::move(done)); }},
        {"split", "/api/app/drives/split", [&](pages::TripChangeDone done) { page->splitTrip(trip, std::move(done)); }},
    };
    const auto reads = [&] { return requestsTo("/api/app/drives").size(); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server_.clearRequests();
        server_.fault(Json{{"path", c.path}, {"mode", "stall"}, {"ms", 60000}, {"count", 1}});
        // Only the change gives up early: on a busy machine the reads after
        // it may take longer than that.
        std::optional<qv::test::ShortRequestTimeout> shortTimeout(std::in_place, 1500ms);
        std::optional<pages::TripChangeAnswer> answered;
        c.change([&](const pages::TripChangeAnswer& answer) { answered = answer; });
        // Waits as long as a machine with every core busy may need.
        ASSERT_TRUE(qv::test::waitUntil([&] { return answered.has_value(); }, 30000));
        shortTimeout.reset();
        EXPECT_FALSE(answered->ok);
        EXPECT_EQ(answered->error, QString::fromUtf8(kOutcomeUnknownText));
        EXPECT_EQ(page->lastError(), QString::fromUtf8(kOutcomeUnknownText));
        QStringList titles;
        for (auto* title :
             page->window()->findChildren<design::StyledLabel*>(QStringLiteral("qv.drives.question.title")))
            if (title->isVisible()) titles << title->sourceText();
        EXPECT_TRUE(titles.contains(QString::fromUtf8(kOutcomeUnknownText))) << titles.join(u'|').toStdString();
        EXPECT_FALSE(titles.contains(QStringLiteral("That didn't work")));
        EXPECT_EQ(reads(), 0u) << "nothing is read before the server answers";

        server_.releaseStalls();
        model_->account().reload();  // any answer of the server will do
        ASSERT_TRUE(qv::test::waitUntil([&] { return reads() > 0; }, 30000));
        ASSERT_TRUE(qv::test::waitUntil([&] { return page->changesRunning() == 0 && !page->rows().empty(); }, 30000));
    }
}

// Trip changes are actions, each its own task: a rename sent while a merge
// still waits for the server does not cancel the merge. Both reach the
// server, both report, and the list shows both.
TEST_F(DrivesPageTest, ARenameDuringAMergeLosesNeither) {
    auto page = makeLoadedPage();
    const Trip trip = std::get<Trip>(page->rows()[1]->item());
    page->clickRow(2, {false, true});
    page->clickRow(3, {false, true});
    ASSERT_TRUE(page->currentMergePlan());
    server_.fault(Json{{"path", "/api/app/drives/merge"}, {"mode", "stall"}, {"ms", 1500}, {"count", 1}});

    std::vector<std::string> answered;
    page->mergePicked("Errands", [&](const pages::TripChangeAnswer& answer) {
        answered.push_back(answer.ok ? "merge" : "merge failed: " + answer.error.toStdString());
    });
    EXPECT_EQ(page->changesRunning(), 1);
    page->renameTrip(trip, "Lake", [&](const pages::TripChangeAnswer& answer) {
        answered.push_back(answer.ok ? "rename " + answer.name : "rename failed: " + answer.error.toStdString());
    });
    EXPECT_EQ(page->changesRunning(), 2);
    ASSERT_TRUE(qv::test::waitUntil([&] { return answered.size() == 2; }, 10000));
    // The rename was answered first: the merge was still stalled.
    EXPECT_EQ(answered, (std::vector<std::string>{"rename Lake", "merge"}));
    EXPECT_EQ(page->changesRunning(), 0);
    EXPECT_EQ(page->lastError(), QString());
    ASSERT_EQ(requestsTo("/api/app/drives/merge").size(), 1u);
    ASSERT_EQ(requestsTo("/api/app/drives/trip-name").size(), 1u);
    EXPECT_EQ(requestsTo("/api/app/drives/trip-name")[0]["body"], R"({"id":1202,"name":"Lake"})");
    // The list after both: the renamed trip, and the merged drives as one trip.
    EXPECT_EQ(page->rows().size(), 3u);
    bool renamed = false;
    for (const auto* row : page->rows())
        if (const auto* shown = std::get_if<Trip>(&row->item()))
            renamed = renamed || firstTripName(shown->legs) == std::optional<std::string>("Lake");
    EXPECT_TRUE(renamed);
}

// The trip sheet stays while the server is asked: Save shows the answered
// name in the open sheet; Split closes it once done; a failure keeps it.
TEST_F(DrivesPageTest, TheTripSheetWaitsForTheServer) {
    auto page = makeLoadedPage();
    page->show();
    page->clickRow(1);  // the trip
    QPointer<pages::TripSheet> sheet = page->window()->findChild<pages::TripSheet*>();
    ASSERT_TRUE(sheet && sheet->isVisible());
    server_.fault(Json{{"path", "/api/app/drives/trip-name"}, {"mode", "stall"}, {"ms", 600}, {"count", 1}});
    sheet->rename("  Lake ");
    EXPECT_TRUE(sheet->working());
    qv::test::settle(100);
    ASSERT_TRUE(sheet && sheet->isVisible()) << "the sheet stays while the server is asked";
    EXPECT_TRUE(sheet->working());
    ASSERT_TRUE(qv::test::waitUntil([&] { return sheet && !sheet->working(); }, 5000));
    EXPECT_EQ(sheet->titleText(), QStringLiteral("Lake"));
    EXPECT_EQ(sheet->currentName(), std::optional<std::string>("Lake"));

    answer("/api/app/drives/split", R"({"ok":false,"error":"refused","message":"Not now."})");
    sheet->split();
    ASSERT_TRUE(qv::test::waitUntil([&] { return sheet && !sheet->working(); }, 5000));
    qv::test::settle(30);
    ASSERT_TRUE(sheet && sheet->isVisible()) << "a failed split keeps the sheet";
    EXPECT_EQ(page->lastError(), QStringLiteral("Not now."));

    server_.clearFaults();
    server_.fault(Json{{"path", "/api/app/drives/split"}, {"mode", "stall"}, {"ms", 600}, {"count", 1}});
    sheet->split();
    qv::test::settle(100);
    ASSERT_TRUE(sheet && sheet->isVisible()) << "still asking";
    ASSERT_TRUE(qv::test::waitUntil([&] { return !sheet || !sheet->isVisible(); }, 5000)) << "split: the sheet closes";
    EXPECT_EQ(requestsTo("/api/app/drives/split").size(), 2u);
}

// A rename whose answer never came: the open trip sheet keeps the name it
// had, and once the server answers and the page reads its drives again, the
// sheet shows the name the server holds, as the list does.
TEST_F(DrivesPageTest, AnOpenTripSheetShowsTheNameReadAgainAfterARenameWithoutAnAnswer) {
    using namespace std::chrono_literals;
    auto page = makeLoadedPage();
    page->show();
    page->clickRow(1);  // the trip
    QPointer<pages::TripSheet> sheet = page->window()->findChild<pages::TripSheet*>();
    ASSERT_TRUE(sheet && sheet->isVisible());
    const QString before = sheet->titleText();
    ASSERT_NE(before, QStringLiteral("Lake"));
    server_.fault(Json{{"path", "/api/app/drives/trip-name"}, {"mode", "stall"}, {"ms", 60000}, {"count", 1}});
    std::optional<qv::test::ShortRequestTimeout> shortTimeout(std::in_place, 1500ms);
    sheet->rename("Lake");
    ASSERT_TRUE(qv::test::waitUntil([&] { return sheet && !sheet->working(); }, 10000));
    shortTimeout.reset();  // the reads after the rename take their usual time
    EXPECT_EQ(sheet->titleText(), before) << "no answer: the new name is not taken for granted";

    server_.releaseStalls();
    model_->account().reload();  // any answer of the server will do
    ASSERT_TRUE(qv::test::waitUntil([&] { return sheet && sheet->titleText() == QStringLiteral("Lake"); }, 10000))
        << (sheet ? sheet->titleText().toStdString() : "the sheet went");
}

TEST_F(DrivesPageTest, ShowMoreRevealsOneHundredTwentyAtATime) {
    Json drives = Json::array();
    const double now = double(QDateTime::currentMSecsSinceEpoch());
    for (int i = 0; i < 250; ++i)
        drives.push_back(Json{{"id", 5000 + i},
                              {"vin", model_->selectedCar()->vin},
                              {"started_at", now - 60000.0 * (i + 1)},
                              {"ended_at", now - 60000.0 * i - 1000},
                              {"distance", 1.5}});
    answer("/api/app/drives", Json{{"drives", drives}}.dump());
    auto page = makeLoadedPage();
    // Rows are made a batch per turn of the event loop, the first batch at once.
    EXPECT_GE(page->rows().size(), std::size_t(DrivesPage::kRowBatch));
    const auto rowsReach = [&](std::size_t count) {
        return qv::test::waitUntil([&] { return page->rows().size() == count; }, 5000);
    };
    EXPECT_TRUE(rowsReach(120u));
    EXPECT_EQ(page->showMoreText(), QStringLiteral("Show 120 more"));
    page->showMore();
    EXPECT_TRUE(rowsReach(240u));
    EXPECT_EQ(page->showMoreText(), QStringLiteral("Show 10 more"));
    page->showMore();
    EXPECT_TRUE(rowsReach(250u));
    EXPECT_EQ(page->showMoreText(), QString());
    qv::test::settle(50);
    EXPECT_EQ(page->rows().size(), 250u);  // and no more
}

// The sheets load routes from the server: a trip asks for each leg in turn,
// and a leg the server cannot answer leaves the rest of the route and says so.
TEST_F(DrivesPageTest, SheetsDrawRoutesAndSayWhichLegsAreMissing) {
    auto page = makeLoadedPage();
    std::optional<Drive> known;
    for (const auto& item : page->visibleItems())
        if (const auto* drive = std::get_if<Drive>(&item)) known = *drive;
    ASSERT_TRUE(known);
    Drive unknown = *known;
    unknown.id = 987654321;
    server_.clearRequests();

    pages::DriveSheet drive(*known, 75.0, {});
    drive.loadRoute();
    ASSERT_TRUE(qv::test::waitUntil([&] { return drive.route()->loaded(); }, 5000));
    EXPECT_TRUE(drive.route()->mapShown());
    EXPECT_EQ(drive.statusText(), QString());

    pages::TripSheet trip(Trip{{*known, unknown}}, 75.0, {}, false, {});
    trip.loadRoute();
    ASSERT_TRUE(qv::test::waitUntil([&] { return trip.route()->loaded(); }, 5000));
    EXPECT_TRUE(trip.route()->mapShown());
    EXPECT_EQ(trip.statusText(), QStringLiteral("The route of 1 of the 2 drives could not be loaded."));
    const auto asked = requestsTo("/api/app/drive/" + std::to_string(known->id));
    EXPECT_EQ(asked.size(), 2u) << "once for the drive sheet, once for the trip";
    EXPECT_EQ(requestsTo("/api/app/drive/987654321").size(), 1u);

    // No leg answers and no leg has a place: the text instead of a map.
    Drive nowhere, nowhereElse;
    nowhere.id = 987654322;
    nowhereElse.id = 987654323;
    pages::TripSheet lost(Trip{{nowhere, nowhereElse}}, 75.0, {}, false, {});
    lost.loadRoute();
    ASSERT_TRUE(qv::test::waitUntil([&] { return lost.route()->loaded(); }, 5000));
    EXPECT_FALSE(lost.route()->mapShown());
    EXPECT_EQ(lost.statusText(), QStringLiteral("The route could not be loaded."));
}

// A route the server cannot give is a failure the sheet shows with a Retry,
// not a drive without a path; Retry asks again.
TEST_F(DrivesPageTest, DriveSheetSaysWhenTheRouteFailedAndRetries) {
    Drive unknown;
    unknown.id = 987654324;
    unknown.end_lat = 52.52, unknown.end_lon = 13.37;
    server_.clearRequests();
    pages::DriveSheet sheet(unknown, 75.0, {});
    sheet.loadRoute();
    ASSERT_TRUE(qv::test::waitUntil([&] { return sheet.route()->loaded(); }, 5000));
    ASSERT_FALSE(sheet.failure()->isHidden());
    EXPECT_EQ(sheet.statusText(), QStringLiteral("Couldn\u2019t load the route"));
    EXPECT_FALSE(sheet.failure()->reason().isEmpty());
    EXPECT_TRUE(sheet.route()->mapShown()) << "the end is known, so its mark still shows";
    EXPECT_EQ(sheet.route()->statusText(), QString()) << "never \"No path recorded\" for a failed load";

    sheet.failure()->retryButton()->click();
    EXPECT_TRUE(sheet.failure()->isHidden());
    EXPECT_FALSE(sheet.route()->loaded());
    ASSERT_TRUE(qv::test::waitUntil([&] { return sheet.route()->loaded(); }, 5000));
    EXPECT_FALSE(sheet.failure()->isHidden());
    EXPECT_EQ(requestsTo("/api/app/drive/987654324").size(), 2u);
}

// Pick mode moves the rows' marks in on the soft spring while motion is
// live; "None" jumps, and without live motion every change jumps.
TEST_F(DrivesPageTest, PickChangesMoveTheRowsOnlyWhileMotionIsLive) {
    auto page = makeLoadedPage();
    design::SystemPrefs::instance().setReduceMotionForTesting(false);
    design::Environment::setSceneActiveForTesting(true);
    page->show();
    page->togglePickMode();
    ASSERT_FALSE(page->rows().empty());
    EXPECT_TRUE(page->pickMoving());
    EXPECT_TRUE(page->rows().front()->checkShown());
    EXPECT_LT(page->rows().front()->pickFrame().checkOpacity, 1) << "the mark fades in";

    page->pickNone();
    EXPECT_FALSE(page->pickMoving());
    EXPECT_EQ(page->rows().front()->pickFrame().checkFill, 0);

    design::SystemPrefs::instance().setReduceMotionForTesting(true);
    page->togglePickMode();
    EXPECT_FALSE(page->pickMoving());
    EXPECT_FALSE(page->rows().front()->checkShown()) << "leaving pick mode after None removes the marks at once";
    design::SystemPrefs::instance().setReduceMotionForTesting(std::nullopt);
    design::Environment::setSceneActiveForTesting(std::nullopt);
}

TEST_F(DrivesPageTest, RowMenusOfferTheTripActions) {
    auto page = makeLoadedPage();
    int tripRow = -1, driveRow = -1;
    const auto rows = page->rows();
    for (int i = 0; i < int(rows.size()); ++i)
        (std::holds_alternative<Trip>(rows[std::size_t(i)]->item()) ? tripRow : driveRow) = i;
    ASSERT_GE(tripRow, 0);
    ASSERT_GE(driveRow, 0);

    auto* menu = page->openMenu(tripRow);
    ASSERT_NE(menu, nullptr);
    const QStringList trip = menu->entryTexts();
    ASSERT_EQ(trip.size(), 3);
    EXPECT_EQ(trip[0], QStringLiteral("Show trip"));
    EXPECT_TRUE(trip[2].startsWith(QStringLiteral("Split into "))) << trip[2].toStdString();
    menu->close();

    menu = page->openMenu(driveRow);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->entryTexts(),
              (QStringList{QStringLiteral("Show drive"), QStringLiteral("Pick to merge into a trip")}));
    menu->actions()[1]->trigger();
    EXPECT_TRUE(page->picks().selecting);
    EXPECT_EQ(page->picks().picked->size(), 1u);
    menu->close();
}

}  // namespace
}  // namespace qv::app::test
