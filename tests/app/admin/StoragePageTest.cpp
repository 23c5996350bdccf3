// The storage page against the local server: the report and the floors it
// starts from, one save, the two deletions after their confirmation, a
// refused deletion told as a failure, and a report that cannot be read said
// over the cards.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "app/admin/StoragePage.h"
#include "app/kit/AlertSheet.h"
#include "app/support/PageFixture.h"
#include "core/text/Format.h"
#include "support/SteppedClock.h"

namespace qv::app::test {
namespace {

using pages::StoragePage;

class StoragePageTest : public PageFixture {
protected:
    std::unique_ptr<StoragePage> loadedPage() {
        auto page = std::make_unique<StoragePage>(*context_);
        page->setClock(clock_);
        page->load();
        EXPECT_TRUE(qv::test::waitUntil([&] { return page->report().has_value(); }, 5000));
        return page;
    }

    std::vector<Json> posts(const std::string& path) const {
        std::vector<Json> bodies;
        for (const auto& entry : server_.requests())
            if (entry["method"] == "POST" && entry["path"] == path)
                bodies.push_back(parseJson(entry["body"].get<std::string>()));
        return bodies;
    }

    qv::test::SteppedClock clock_;
};

TEST_F(StoragePageTest, TheFloorsStartFromTheServerAndSaveTogether) {
    auto page = loadedPage();
    // The report's retention wins over the settings'; the access log's is the settings'.
    EXPECT_EQ(page->floors().retention, 730);
    EXPECT_EQ(page->floors().accessDays, 30);
    EXPECT_EQ(page->floors().parked, 300);
    EXPECT_EQ(page->listedCars(), (QStringList{QStringLiteral("Nova"), QStringLiteral("Comet")}));

    auto floors = page->floors();
    floors.drive = 15;  // not one of the choices: sent as it is
    page->setFloors(floors);
    page->save();
    EXPECT_TRUE(page->busy());
    ASSERT_TRUE(qv::test::waitUntil([&] { return !page->note().isEmpty(); }, 5000));
    EXPECT_EQ(page->note(), QStringLiteral("Storage settings saved"));
    EXPECT_FALSE(page->noteIsError());
    const auto sent = posts("/api/app/settings");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (Json{{"access_log_days", floors.accessDays},
                             {"retention_days", floors.retention},
                             {"store_resolution_charge_seconds", floors.charge},
                             {"store_resolution_drive_seconds", 15},
                             {"store_resolution_seconds", floors.parked}}));
    // The buttons wait until the note has gone.
    EXPECT_TRUE(page->busy());
    clock_.advance(StoragePage::kNoteSeconds);
    EXPECT_FALSE(page->busy());
    EXPECT_TRUE(page->note().isEmpty());

    // A page opened anew starts from what the server kept.
    auto again = loadedPage();
    EXPECT_EQ(again->floors().drive, 15);
}

TEST_F(StoragePageTest, DeletingOneCarsHistoryAfterTheConfirmation) {
    auto page = loadedPage();
    const double before = *page->report()->bytes;
    page->askClearHistory("all", "7SAYGDEE9PF000002");
    ASSERT_NE(page->confirmation(), nullptr);
    EXPECT_EQ(page->confirmation()->title(), QStringLiteral("Delete history \u2014 all of it?"));
    EXPECT_EQ(page->confirmation()->message(),
              QStringLiteral("Readings, events, drives and charges for Comet will be erased entirely. This cannot be "
                             "undone."));
    EXPECT_TRUE(posts("/api/app/clear_history").empty());
    page->confirmation()->choose(1);
    ASSERT_TRUE(qv::test::waitUntil([&] { return !page->note().isEmpty(); }, 5000));
    const auto sent = posts("/api/app/clear_history");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (Json{{"vins", Json::array({"7SAYGDEE9PF000002"})}}));  // no age: everything
    EXPECT_FALSE(page->noteIsError());
    EXPECT_LT(*page->report()->bytes, before);
    EXPECT_TRUE(page->note().endsWith(QString::fromStdString(formatBytes(page->report()->bytes))));
}

// An alert deletes itself once answered: the page holds none after it, so
// a later look at its confirmation finds nothing rather than freed memory.
TEST_F(StoragePageTest, AnAnsweredConfirmationIsGoneFromThePage) {
    auto page = loadedPage();
    page->askClearAccessLog("all");
    ASSERT_NE(page->confirmation(), nullptr);
    page->confirmation()->choose(0);  // Cancel
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(page->confirmation(), nullptr);
    EXPECT_TRUE(posts("/api/admin/access-log/clear").empty());
}

TEST_F(StoragePageTest, ARefusedDeletionIsAFailure) {
    auto page = loadedPage();
    server_.fault(Json{{"path", "/api/admin/access-log/clear"},
                       {"mode", "status"},
                       {"status", 200},
                       {"body", Json{{"ok", false}, {"error", "The log is being written."}}}});
    page->askClearAccessLog("all");
    page->confirmation()->choose(1);
    ASSERT_TRUE(qv::test::waitUntil([&] { return !page->note().isEmpty(); }, 5000));
    EXPECT_TRUE(page->noteIsError());
    EXPECT_TRUE(page->note().startsWith(QStringLiteral("Could not delete the access log: ")))
        << page->note().toStdString();
    EXPECT_EQ(posts("/api/admin/access-log/clear")[0], (Json{{"keep", "all"}}));
    EXPECT_TRUE(page->busy());
    clock_.advance(StoragePage::kNoteSeconds);
    EXPECT_FALSE(page->busy());
}

TEST_F(StoragePageTest, AReportThatCannotBeReadLeavesTheFloorsToTheSettings) {
    server_.fault(Json{{"path", "/api/app/storage"}, {"mode", "status"}, {"status", 500}});
    auto page = std::make_unique<StoragePage>(*context_);
    page->load();
    ASSERT_TRUE(qv::test::waitUntil([&] { return !page->errorLine().isEmpty(); }, 5000));
    EXPECT_TRUE(page->errorLine().startsWith(QStringLiteral("Could not load the storage report: ")));
    EXPECT_FALSE(page->report());
    EXPECT_TRUE(page->note().isEmpty());  // the note is the operations' own
    EXPECT_TRUE(page->listedCars().isEmpty());

    // The next load that reads the report takes the line away.
    server_.clearFaults();
    bool reloaded = false;
    page->load([&] { reloaded = true; });
    ASSERT_TRUE(qv::test::waitUntil([&] { return reloaded; }, 5000));
    EXPECT_TRUE(page->report());
    EXPECT_TRUE(page->errorLine().isEmpty());
}

}  // namespace
}  // namespace qv::app::test
