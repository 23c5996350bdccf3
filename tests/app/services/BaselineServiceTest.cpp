// The baseline sheet saved through the baseline service against the local
// server: the request it sends, the refresh after it, and the server's error
// text on failure.

#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "app/kit/BaselineSheet.h"
#include "app/model/AccountSettings.h"
#include "app/model/ModelFixture.h"
#include "app/model/WriteOutcome.h"
#include "app/services/BaselineService.h"
#include "support/ShortRequestTimeout.h"

namespace qv::app::test {
namespace {

using qv::design::BaselineSheet;

// Built by appending: GCC 12 warns falsely about a literal plus a char pointer.
std::string batteryPath() {
    std::string path = "/api/app/battery/";
    path += kNova;
    return path;
}

class BaselineServiceTest : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        signIn();
        refreshAndWait();
        ASSERT_EQ(model_->selectedVIN(), kNova);
        server_.clearRequests();
    }

    // Fills the boxes, saves, and waits for the save to end.
    void saveWith(BaselineSheet& sheet, const QString& kwh, const QString& range) {
        sheet.capacityBox()->setText(kwh);
        sheet.rangeBox()->setText(range);
        sheet.save();
        ASSERT_TRUE(sheet.saving());
        ASSERT_TRUE(qv::test::waitUntil([&] { return !sheet.saving(); }, 5000));
    }

    // The sheet as pages present it.
    std::unique_ptr<BaselineSheet> sheet() {
        BaselineService service(*model_);
        return std::make_unique<BaselineSheet>(service.sheetInputs(), service.sheetSave());
    }

    std::vector<Json> baselineBodies() const {
        std::vector<Json> bodies;
        for (const auto& entry : server_.requests())
            if (entry["method"] == "POST" && entry["path"] == batteryPath())
                bodies.push_back(entry["body"].is_string() ? parseJson(entry["body"].get<std::string>())
                                                           : entry["body"]);
        return bodies;
    }
};

TEST_F(BaselineServiceTest, PostsTheFiguresThenRefreshesAndCloses) {
    auto made = sheet();
    BaselineSheet& sheet = *made;
    EXPECT_EQ(sheet.capacityBox()->placeholderText(), QStringLiteral("Capacity in kWh \u2014 78 from table"));
    saveWith(sheet, QStringLiteral("75.5"), QStringLiteral("500"));
    EXPECT_TRUE(sheet.saved());
    EXPECT_FALSE(sheet.alertMessage());

    const auto bodies = baselineBodies();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0]["original_kwh"].get<double>(), 75.5);
    // The sample account counts in km: the range goes out in miles.
    EXPECT_NEAR(bodies[0]["original_range_mi"].get<double>(), 500 / 1.609344, 1e-9);
    // The sheet closed only after the model reloaded.
    const auto seen = paths();
    const auto post = std::find(seen.begin(), seen.end(), "POST " + batteryPath());
    ASSERT_NE(post, seen.end());
    EXPECT_NE(std::find(post, seen.end(), std::string("GET /api/app/summary")), seen.end());
}

TEST_F(BaselineServiceTest, FailureShowsTheServersTextAndKeepsTheSheet) {
    server_.fault(Json{{"path", batteryPath()},
                       {"method", "POST"},
                       {"mode", "status"},
                       {"status", 422},
                       {"body", R"({"ok":false,"error":"Capacity is out of range"})"}});
    auto made = sheet();
    BaselineSheet& sheet = *made;
    saveWith(sheet, QStringLiteral("75"), QString());  // a figure the sheet allows; the server refuses it
    ASSERT_TRUE(sheet.alertMessage());
    EXPECT_TRUE(sheet.alertMessage()->contains(QStringLiteral("Capacity is out of range")))
        << sheet.alertMessage()->toStdString();
    EXPECT_FALSE(sheet.saved());
    EXPECT_EQ(sheet.capacityBox()->text(), QStringLiteral("75"));
    EXPECT_TRUE(sheet.saveButton()->isEnabled());
}

// A save whose answer never came may still be kept: the sheet says so, not
// that it failed, and the car is read again once the server answers.
TEST_F(BaselineServiceTest, ASaveWithoutAnAnswerSaysItMayStillHappenAndReadsTheCarAgain) {
    using namespace std::chrono_literals;
    const qv::test::ShortRequestTimeout shortTimeout(1500ms);
    server_.fault(Json{{"path", batteryPath()}, {"method", "POST"}, {"mode", "stall"}, {"ms", 60000}, {"count", 1}});
    auto made = sheet();
    made->capacityBox()->setText(QStringLiteral("75"));
    made->save();
    ASSERT_TRUE(qv::test::waitUntil([&] { return !made->saving(); }, 10000));
    ASSERT_TRUE(made->alertMessage());
    EXPECT_EQ(*made->alertMessage(), QString::fromUtf8(kOutcomeUnknownText));
    EXPECT_FALSE(made->saved());
    const auto summaryReads = [&] {
        const auto seen = paths();
        return std::count(seen.begin(), seen.end(), std::string("GET /api/app/summary"));
    };
    EXPECT_EQ(summaryReads(), 0) << "nothing is read before the server answers";

    server_.releaseStalls();
    model_->account().reload();  // any answer of the server will do
    ASSERT_TRUE(qv::test::waitUntil([&] { return summaryReads() > 0; }, 10000));
}

TEST_F(BaselineServiceTest, ClosingTheSheetMidRequestStillSavesAndReportsNothing) {
    server_.fault(Json{{"path", batteryPath()}, {"mode", "stall"}, {"ms", 600}});
    int refreshes = 0;
    QObject::connect(model_.get(), &AppModel::refreshEnded, [&] { ++refreshes; });
    {
        auto made = sheet();
        made->capacityBox()->setText(QStringLiteral("75"));
        made->save();
        ASSERT_TRUE(made->saving());
    }  // the sheet goes: the save is the model's and goes on; nothing calls back into the sheet
    ASSERT_TRUE(qv::test::waitUntil([&] { return refreshes == 1; }, 5000));
    EXPECT_EQ(baselineBodies().size(), 1u);
    const auto seen = paths();
    const auto post = std::find(seen.begin(), seen.end(), "POST " + batteryPath());
    ASSERT_NE(post, seen.end());
    EXPECT_NE(std::find(post, seen.end(), std::string("GET /api/app/summary")), seen.end());
}

}  // namespace
}  // namespace qv::app::test
