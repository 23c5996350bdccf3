// The data page against the local server: the rows it lists, the catalogue
// load, its failure and Retry, the field sheet's "Graph this field" and the raw
// snapshot sheet with its secrets hidden.

#include <QAbstractButton>
#include <QRegularExpression>

#include "app/data/DataPage.h"
#include "app/data/FieldDetailSheet.h"
#include "app/data/FieldRowButton.h"
#include "app/data/RawDataSheet.h"
#include "app/kit/FailureNote.h"
#include "app/services/GraphPreferences.h"
#include "app/support/PageFixture.h"

namespace qv::app::test {
namespace {

using pages::DataPage;

class DataPageTest : public PageFixture {
protected:
    void SetUp() override { PageFixture::SetUp(); }

    std::unique_ptr<DataPage> loadedPage(bool force = false) {
        auto page = std::make_unique<DataPage>(*context_);
        bool done = false;
        page->load(force, [&] { done = true; });
        EXPECT_TRUE(qv::test::waitUntil([&] { return done; }, 5000));
        qv::test::settle();  // the catalogue's queued delivery
        return page;
    }
};

TEST_F(DataPageTest, ListsReportedFieldsWithTheCataloguesWords) {
    auto page = loadedPage();
    const auto rows = page->rows();
    ASSERT_FALSE(rows.empty());
    QString batteryTitle;
    for (auto* row : rows)
        if (row->texts().name == QStringLiteral("BatteryLevel")) batteryTitle = row->texts().title;
    EXPECT_EQ(batteryTitle, QStringLiteral("Battery level"));
    const QRegularExpression shortAge(QStringLiteral("^\\d+[smhd] ago$"));
    for (auto* row : rows) {
        EXPECT_FALSE(shortAge.match(row->texts().age).hasMatch())
            << "ages in words: " << row->texts().age.toStdString();
    }
    const auto total = page->countLine();
    EXPECT_TRUE(total.endsWith(QStringLiteral(" fields")));
    EXPECT_TRUE(page->categoryItems().contains(QStringLiteral("Charging")));

    page->setCategory(std::string("Charging"));
    for (auto* row : page->rows()) EXPECT_TRUE(row->texts().subtitle.startsWith(QStringLiteral("Charging")));
    page->setCategory(std::nullopt);
    page->setOnlyWithData(false);
    bool neverReported = false;
    for (auto* row : page->rows())
        neverReported = neverReported || row->texts().age == QStringLiteral("never reported");
    EXPECT_TRUE(neverReported);
    page->setQuery(QStringLiteral("zzz-nothing"));
    EXPECT_TRUE(page->emptyShown());
    EXPECT_TRUE(page->countLine().startsWith(QStringLiteral("0 of ")));
    EXPECT_TRUE(page->failureText().isEmpty());
}

TEST_F(DataPageTest, ACatalogueThatFailsIsSaidBesideTheReportedFields) {
    server_.fault({{"path", "/api/app/fields"}, {"mode", "status"}, {"status", 500}});
    auto page = loadedPage(true);
    EXPECT_FALSE(page->failureText().isEmpty());
    EXPECT_FALSE(page->rows().empty()) << "the car's own fields still show";
}

TEST_F(DataPageTest, RetryAfterAFailedCatalogueLoadsItAgain) {
    server_.fault({{"path", "/api/app/fields"}, {"mode", "status"}, {"status", 500}, {"count", 1}});
    auto page = loadedPage(true);
    auto* note = page->findChild<design::FailureNote*>(QStringLiteral("qv.data.failure"));
    ASSERT_TRUE(note && note->retryButton());
    EXPECT_FALSE(note->reason().isEmpty()) << "the reason, not only that it failed";
    note->retryButton()->click();
    EXPECT_TRUE(qv::test::waitUntil([&] { return page->failureText().isEmpty(); }, 5000));
    EXPECT_TRUE(page->categoryItems().contains(QStringLiteral("Charging")));
}

TEST_F(DataPageTest, GraphThisFieldAddsItForTheGraphsPage) {
    auto page = loadedPage();
    page->show();
    auto* sheet = page->openDetail("BatteryLevel");
    ASSERT_TRUE(sheet->graphButtonShown());
    EXPECT_EQ(sheet->graphButtonSymbol(), QStringLiteral("chart.xyaxis.line"));
    sheet->graphThisField();
    EXPECT_EQ(sheet->graphButtonText(), QStringLiteral("Added to Graphs"));
    EXPECT_EQ(sheet->graphButtonSymbol(), QStringLiteral("checkmark"));
    const auto stored = GraphPreferences::fields();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->back(), "BatteryLevel");
    EXPECT_FALSE(page->openDetail("Gear")->graphButtonShown()) << "a text value cannot be charted";
}

TEST_F(DataPageTest, TheRawSheetHidesSecretsUntilShown) {
    auto page = loadedPage();
    page->show();
    auto* sheet = page->openRaw();
    LatestRaw raw;
    raw.vehicle_data = JSONValue::fromJson(parseJson(R"({"vin": "V", "access_token": "s3cr3t"})"));
    sheet->showSnapshot(raw);
    EXPECT_TRUE(sheet->revealShown());
    EXPECT_FALSE(sheet->shownText().contains(QStringLiteral("s3cr3t")));
    sheet->setRevealed(true);
    EXPECT_TRUE(sheet->shownText().contains(QStringLiteral("s3cr3t")));
    sheet->showSnapshot(std::nullopt);
    EXPECT_TRUE(sheet->emptyShown());
}

}  // namespace
}  // namespace qv::app::test
