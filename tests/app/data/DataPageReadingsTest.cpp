// The data page while the car drives: readings change the texts of the rows
// they touch, in the widgets there are; rows come and go only with their
// fields; the scroll position, keyboard focus, the search and an open sheet
// stay; the signals one reading arrives by make one update.

#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <algorithm>

#include "app/data/DataPage.h"
#include "app/data/FieldDetailSheet.h"
#include "app/data/FieldRowButton.h"
#include "app/design/QuietScrollArea.h"
#include "app/page/RebuildWhenShown.h"
#include "app/support/LatestText.h"
#include "app/support/PageFixture.h"
#include "app/support/WidgetsMadeIn.h"

namespace qv::app::test {
namespace {

using pages::DataPage;
using pages::FieldRowButton;

// A time well in the past, so that the ages read the same all through a test.
constexpr const char* kReadingStamp = "1700000000000";

// A reading of the car: each field with its value as JSON, all at kReadingStamp.
Latest carReading(std::initializer_list<std::pair<const char*, const char*>> values) {
    std::string data = "{";
    for (const auto& [name, value] : values) {
        if (data.size() > 1) data += ",";
        data += std::string("\"") + name + "\": {\"v\": " + value + ", \"ts\": " + kReadingStamp + "}";
    }
    return qv::test::latest(data + "}");
}

// The texts a row's labels show, in reading order.
QStringList rowLabelTexts(const FieldRowButton* row) {
    QStringList texts;
    for (const auto* label : row->findChildren<QLabel*>())
        if (!label->isHidden()) texts << label->text();
    return texts;
}

class DataPageReadingsTest : public PageFixture {
protected:
    void SetUp() override {
        PageFixture::SetUp();
        page_ = std::make_unique<DataPage>(*context_);
        bool done = false;
        page_->load(false, [&] { done = true; });
        ASSERT_TRUE(qv::test::waitUntil([&] { return done; }, 5000));
        // Short enough to scroll.
        page_->resize(900, 320);
        page_->show();
    }

    // The driving probe's answer that comes with each reading: the car's
    // speed in the car list, which the page does not show.
    void probeAnswers(double speed) {
        model_->modifySummary([speed](std::optional<Summary>& summary) { summary->vehicles->front().speed = speed; });
    }

    // The car's values replaced by the reading (the local server's car reports many more).
    void feed(Latest values) {
        const std::size_t fields = values.data->size();
        model_->setLatest(std::move(values));
        // Rows added to a shown page show on the loop's next turn.
        ASSERT_TRUE(qv::test::waitUntil([&] {
            const auto rows = page_->rows();
            return rows.size() == fields &&
                   std::all_of(rows.begin(), rows.end(), [](const QWidget* row) { return row->isVisible(); });
        }));
    }

    FieldRowButton* row(const QString& name) const {
        for (auto* shown : page_->rows())
            if (shown->texts().name == name) return shown;
        return nullptr;
    }
    QStringList names() const {
        QStringList out;
        for (auto* shown : page_->rows()) out << shown->texts().name;
        return out;
    }
    // Waits until the field's row shows the value.
    bool shows(const QString& name, const QString& value) const {
        return qv::test::waitUntil([&] {
            auto* shown = row(name);
            return shown && rowLabelTexts(shown).contains(value);
        });
    }

    std::unique_ptr<DataPage> page_;
};

TEST_F(DataPageReadingsTest, ReadingsThatChangeOnlyValuesKeepEveryRowAndWhereTheMemberIs) {
    feed(carReading({{"Gear", R"("D")"}, {"MinutesToFullCharge", "45"}, {"Version", R"("2026.2.1")"}}));
    auto* scroll = page_->findChild<design::QuietScrollArea*>();
    // Scrolled to the end once the page has settled its height: on a busy
    // machine its first layout passes may still be on their way.
    int lastEnd = -1;
    int stillPasses = 0;
    ASSERT_TRUE(qv::test::waitUntil([&] {
        const int end = scroll->verticalScrollBar()->maximum();
        stillPasses = end > 0 && end == lastEnd ? stillPasses + 1 : 0;
        lastEnd = end;
        return stillPasses >= 3;
    }));
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    const int scrolled = scroll->verticalScrollBar()->value();
    std::vector<QPointer<FieldRowButton>> before;
    for (auto* shown : page_->rows()) before.emplace_back(shown);
    ASSERT_EQ(before.size(), 3u);
    page_->activateWindow();
    ASSERT_TRUE(qv::test::waitUntil([&] { return page_->isActiveWindow(); }));
    before[1]->setFocus();
    ASSERT_TRUE(before[1]->hasFocus());
    const qv::test::WidgetsMadeIn made(page_.get());

    struct Step {
        const char* gear;
        const char* minutes;
        const char* minutesText;
    };
    for (const Step& step :
         {Step{R"("R")", "44", "44 min"}, Step{R"("N")", "43", "43 min"}, Step{R"("D")", "42", "42 min"}}) {
        model_->setLatest(
            carReading({{"Gear", step.gear}, {"MinutesToFullCharge", step.minutes}, {"Version", R"("2026.2.1")"}}));
        probeAnswers(std::stod(step.minutes));
        const QString gear = QString::fromLatin1(step.gear).remove(QLatin1Char('"'));
        ASSERT_TRUE(shows(QStringLiteral("Gear"), gear)) << step.gear;
        ASSERT_TRUE(shows(QStringLiteral("MinutesToFullCharge"), QString::fromLatin1(step.minutesText)));
    }
    for (std::size_t i = 0; i < before.size(); ++i) {
        ASSERT_TRUE(before[i]) << "row " << i << " was made anew for a new value";
        EXPECT_EQ(page_->rows()[i], before[i].data());
    }
    EXPECT_EQ(made.count(), 0) << "widgets were made for new values";
    EXPECT_FALSE(rowLabelTexts(row(QStringLiteral("Gear"))).contains(QStringLiteral("R"))) << "the old value stays";
    EXPECT_TRUE(before[1] && before[1]->hasFocus());
    EXPECT_EQ(scroll->verticalScrollBar()->value(), scrolled);
}

TEST_F(DataPageReadingsTest, AFieldThatAppearsGetsARowInItsPlaceAndOneThatGoesLosesIt) {
    feed(carReading({{"Gear", R"("D")"}, {"Version", R"("2026.2.1")"}}));
    QPointer<FieldRowButton> gear = row(QStringLiteral("Gear"));
    QPointer<FieldRowButton> version = row(QStringLiteral("Version"));
    QPointer<pages::FieldDetailSheet> sheet = page_->openDetail("Gear");

    model_->setLatest(carReading({{"Gear", R"("R")"}, {"MinutesToFullCharge", "45"}, {"Version", R"("2026.2.1")"}}));
    ASSERT_TRUE(shows(QStringLiteral("MinutesToFullCharge"), QStringLiteral("45 min")));
    EXPECT_EQ(row(QStringLiteral("Gear")), gear.data());
    EXPECT_EQ(row(QStringLiteral("Version")), version.data());
    // In the order a page made now lists the same fields.
    const DataPage fresh(*context_);
    QStringList listed;
    for (auto* shown : fresh.rows()) listed << shown->texts().name;
    EXPECT_EQ(names(), listed);

    model_->setLatest(carReading({{"Gear", R"("N")"}, {"MinutesToFullCharge", "44"}}));
    ASSERT_TRUE(qv::test::waitUntil([&] { return version.isNull(); })) << "the gone field's row stays";
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Gear"), QStringLiteral("MinutesToFullCharge")}));
    EXPECT_EQ(row(QStringLiteral("Gear")), gear.data());
    ASSERT_TRUE(sheet) << "the field's sheet closed under a reading";
    EXPECT_TRUE(sheet->isVisible());

    // A search keeps its rows through readings too.
    page_->setQuery(QStringLiteral("minutes"));
    ASSERT_EQ(names(), QStringList{QStringLiteral("MinutesToFullCharge")});
    QPointer<FieldRowButton> minutes = row(QStringLiteral("MinutesToFullCharge"));
    model_->setLatest(carReading({{"Gear", R"("D")"}, {"MinutesToFullCharge", "43"}}));
    ASSERT_TRUE(shows(QStringLiteral("MinutesToFullCharge"), QStringLiteral("43 min")));
    EXPECT_EQ(names(), QStringList{QStringLiteral("MinutesToFullCharge")});
    EXPECT_EQ(row(QStringLiteral("MinutesToFullCharge")), minutes.data());
    EXPECT_EQ(page_->filter().query, "minutes");
}

TEST_F(DataPageReadingsTest, OneReadingIsOneUpdateAndTheCarListCountsOnlyForItsUnits) {
    auto* rebuilds = page_->findChild<RebuildWhenShown*>();
    ASSERT_TRUE(rebuilds);
    feed(carReading({{"Gear", R"("D")"}, {"Odometer", "1000"}}));
    const auto drain = [] {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    };
    drain();

    // The stream's reading and the probe's answer, announced in one turn.
    int before = rebuilds->count();
    model_->setLatest(carReading({{"Gear", R"("R")"}, {"Odometer", "1001"}}));
    probeAnswers(12);
    ASSERT_TRUE(shows(QStringLiteral("Gear"), QStringLiteral("R")));
    drain();
    EXPECT_EQ(rebuilds->count(), before + 1);

    // The probe's answer alone changes nothing the page shows.
    before = rebuilds->count();
    probeAnswers(20);
    drain();
    EXPECT_EQ(rebuilds->count(), before);

    // Other units write the same values anew, in the same rows.
    QPointer<FieldRowButton> odometer = row(QStringLiteral("Odometer"));
    const QStringList inOldUnits = rowLabelTexts(odometer);
    model_->modifySummary([](std::optional<Summary>& summary) {
        if (!summary->settings) summary->settings = ServerSettings{};
        summary->settings->units_distance = summary->settings->units_distance == "km" ? "mi" : "km";
    });
    ASSERT_TRUE(qv::test::waitUntil([&] { return odometer && rowLabelTexts(odometer) != inOldUnits; }));
    EXPECT_EQ(row(QStringLiteral("Odometer")), odometer.data());
}

}  // namespace
}  // namespace qv::app::test
