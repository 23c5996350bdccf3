// The graphs page against the local server: a field whose history fails says
// so on its own chart, and its Retry loads that field alone.

#include <QAbstractButton>
#include <QCoreApplication>
#include <QPointer>

#include "app/charts/ChartView.h"
#include "app/graphs/FieldChartCard.h"
#include "app/graphs/GraphFieldPicker.h"
#include "app/graphs/GraphsPage.h"
#include "app/kit/FailureNote.h"
#include "app/services/GraphPreferences.h"
#include "app/support/PageFixture.h"
#include "core/model/OnDemandReader.h"

namespace qv::app::test {
namespace {

using pages::FieldChartCard;
using pages::GraphsPage;

class GraphsPageTest : public PageFixture {
protected:
    void SetUp() override {
        PageFixture::SetUp();
        ASSERT_TRUE(GraphPreferences::setFields({"BatteryLevel", "OutsideTemp"}));
    }

    static void loadAndWait(GraphsPage& page) {
        bool done = false;
        page.load(false, [&] { done = true; });
        EXPECT_TRUE(qv::test::waitUntil([&] { return done; }, 10000));
        qv::test::settle();  // the queued deliveries
    }

    FieldChartCard* chartOf(const GraphsPage& page, const std::string& field) {
        for (auto* chart : page.fieldCharts())
            if (chart->field() == field) return chart;
        return nullptr;
    }
};

TEST_F(GraphsPageTest, AFailedHistoryShowsOnItsChartAndRetryLoadsItAlone) {
    server_.fault({{"path", "/api/app/history"},
                   {"query", {{"field", "OutsideTemp"}}},
                   {"mode", "status"},
                   {"status", 500},
                   {"count", 1}});
    GraphsPage page(*context_);
    page.setCombined(false);
    loadAndWait(page);
    auto* failed = chartOf(page, "OutsideTemp");
    auto* loaded = chartOf(page, "BatteryLevel");
    ASSERT_TRUE(failed && loaded);
    EXPECT_FALSE(failed->failureText().isEmpty());
    EXPECT_FALSE(failed->emptyShown()) << "the failure stands in for \"no history yet\"";
    EXPECT_TRUE(loaded->failureText().isEmpty());
    EXPECT_FALSE(loaded->emptyShown());
    EXPECT_TRUE(page.failureText().isEmpty()) << "a field's failure is said on its chart, not on the page";

    server_.clearRequests();
    failed->retry();
    ASSERT_TRUE(qv::test::waitUntil([&] { return !failed->chart()->isHidden(); }, 10000));
    EXPECT_TRUE(failed->failureText().isEmpty());
    int histories = 0;
    for (const auto& request : server_.requests()) {
        const auto path = request.value("path", std::string());
        EXPECT_NE(path, "/api/app/state_history") << "only the field is asked again";
        if (path == "/api/app/history") ++histories;
    }
    EXPECT_EQ(histories, 1);
}

// A page of twelve charts sets again only what changed, so a kept series
// must never hide a newer answer or a changed choice.
TEST_F(GraphsPageTest, EachChartFollowsItsNewestAnswerAndKeepsAnUnchangedSeries) {
    GraphsPage page(*context_);
    page.setCombined(false);
    page.selectFields({"BatteryLevel", "InsideTemp"});
    page.present(std::nullopt, std::nullopt,
                 {{"BatteryLevel", decode<HistoryResponse>(R"({"points": [{"t": 1000, "avg": 40}]})")},
                  {"InsideTemp", decode<HistoryResponse>(R"({"points": [{"t": 1000, "avg": 20}]})")}});
    auto seriesOf = [&](const std::string& field) { return chartOf(page, field)->chart()->spec().series.at(0); };
    const auto* battery = seriesOf("BatteryLevel").data.get();
    const double insideBefore = seriesOf("InsideTemp").data->v.at(0);

    page.present(std::nullopt, std::nullopt,
                 {{"InsideTemp", decode<HistoryResponse>(R"({"points": [{"t": 1000, "avg": 30}]})")}});
    EXPECT_NE(seriesOf("InsideTemp").data->v.at(0), insideBefore) << "the newer answer is drawn";
    EXPECT_EQ(seriesOf("BatteryLevel").data.get(), battery) << "an unchanged field keeps its series";
    EXPECT_EQ(seriesOf("BatteryLevel").data->v.at(0), 40);

    page.setLinked(false);
    EXPECT_FALSE(chartOf(page, "BatteryLevel")->chart()->spec().scrub.linked) << "a changed choice is drawn";
}

// "Add all N" with more fields than a page charts says how many it added and
// why, at once and beside the chips, never silently.
TEST_F(GraphsPageTest, AddAllSaysHowManyItAddedWhenItCannotAddAll) {
    GraphsPage page(*context_);
    std::vector<Notice> notices;
    QObject::connect(model_.get(), &AppModel::noticePosted, model_.get(),
                     [&](const Notice& notice) { notices.push_back(notice); });
    const QString all = page.addAllText().mid(QStringLiteral("Add all ").size());
    ASSERT_GT(all.toInt(), 12);
    page.addAll();
    const QString expected = QStringLiteral(
                                 "Added the first 12 of %1 fields \u2014 this page charts at most 12 at "
                                 "once; the web app draws them all.")
                                 .arg(all);
    EXPECT_EQ(page.capNoteText(), expected);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(QString::fromStdString(notices[0].text), expected);
    EXPECT_EQ(notices[0].kind, Notice::Kind::info);
}

// A row of the field picker adds its field from inside its own click, and
// the rows are built again: the pressed row outlives that click.
TEST_F(GraphsPageTest, APickerRowOutlivesItsOwnClick) {
    GraphsPage page(*context_);
    auto* picker = page.openPicker();
    QPointer<QAbstractButton> row;
    for (auto* button : picker->findChildren<QAbstractButton*>())
        if (!button->accessibleName().endsWith(QStringLiteral(", charted")) && !button->text().isEmpty() &&
            button->text() != QStringLiteral("Done"))
            row = button;
    ASSERT_TRUE(row);
    const auto before = page.state().selected().size();
    row->click();
    EXPECT_FALSE(row.isNull()) << "the row went inside its own click";
    EXPECT_EQ(page.state().selected().size(), before + 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(row.isNull());
}

// "Done" closes the picker's sheet, which deletes itself; the next car and
// its readings, which rebuild the rows of an open picker, find none.
TEST_F(GraphsPageTest, AClosedPickerIsLeftAloneByTheNextCarAndItsReadings) {
    GraphsPage page(*context_);
    auto* picker = page.openPicker();
    ASSERT_EQ(page.picker(), picker);
    QAbstractButton* done = nullptr;
    for (auto* button : picker->findChildren<QAbstractButton*>())
        if (button->text() == QStringLiteral("Done")) done = button;
    ASSERT_NE(done, nullptr);
    done->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(page.picker(), nullptr);

    SignalCount readings(model_.get(), &AppModel::latestChanged);
    const std::string other = model_->selectedVIN() == std::optional<std::string>(kNova) ? kComet : kNova;
    model_->selectCar(other);
    ASSERT_TRUE(qv::test::waitUntil([&] { return readings.count() > 0; }, 5000));
    qv::test::settle();
    // A picker opened again lists the new car's fields.
    EXPECT_FALSE(page.openPicker()->rows().empty());
}

TEST_F(GraphsPageTest, WithOneCombinedChartAFailedFieldIsSaidOnThePage) {
    server_.fault({{"path", "/api/app/history"},
                   {"query", {{"field", "OutsideTemp"}}},
                   {"mode", "status"},
                   {"status", 500},
                   {"count", 1}});
    GraphsPage page(*context_);
    page.setCombined(true);
    loadAndWait(page);
    EXPECT_TRUE(page.failureText().startsWith(QStringLiteral("Couldn\u2019t load ")));
    auto* note = page.findChild<design::FailureNote*>(QStringLiteral("qv.graphs.failure"));
    ASSERT_TRUE(note && note->retryButton());
    note->retryButton()->click();
    ASSERT_TRUE(qv::test::waitUntil([&] { return page.failureText().isEmpty(); }, 10000));
}

}  // namespace
}  // namespace qv::app::test
