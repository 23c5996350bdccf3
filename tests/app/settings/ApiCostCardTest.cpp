// The administrator's API cost rates: the boxes as a report fills them, the
// patch a save sends, and one save against the local server.

#include <gtest/gtest.h>

#include <QLineEdit>

#include "app/design/TextStyles.h"
#include "app/settings/ApiCostCard.h"
#include "app/settings/SettingsFixture.h"
#include "core/model/Record.h"
#include "core/text/FormatContext.h"

namespace qv::app::test {
namespace {

using pages::ApiCostCard;

TEST(ApiCostRates, BoxesFromAReportAndThePatchOfASave) {
    auto report = fromJson<ApiUsage>(Json::parse(R"({"rate_per_1k": 2, "free_credit_usd": 12.5,
                                                    "rates": {"command": 0.25}})"));
    EXPECT_EQ(pages::apiCostTexts(report, 0.5), (std::array<std::string, 5>{"2.0", "0.25", "20.0", "0.5", "12.5"}));
    EXPECT_EQ(pages::apiCostTexts(ApiUsage{}, std::nullopt),
              (std::array<std::string, 5>{"2.0", "1.0", "20.0", "0.0", "10.0"}));
    // A box shows the separator it reads.
    EXPECT_EQ(pages::apiCostTexts(report, 0.05, ','),
              (std::array<std::string, 5>{"2,0", "0,25", "20,0", "0,05", "12,5"}));

    struct Case {
        std::array<std::string, 5> typed;
        const char* refused;
        double streamed;
        double wakes;
    };
    const Case cases[] = {
        {{"2", "1", "", "", "10"}, "", 0, 20},                              // empty boxes save their defaults
        {{"2", "1", "0,5", " 3 ", "10"}, "", 3, 0.5},                       // a decimal comma, spaces forgiven
        {{"2", "abc", "20", "0", "10"}, "USD / 1,000 commands", 0, 0},      // refused, never a default
        {{"1e308", "1", "20", "0", "10"}, "USD / 1,000 data calls", 0, 0},  // no price, however written
        {{"2", "1", "20", "0", "99999999999"}, "Monthly credit $", 0, 0},   // nor such a credit
    };
    for (const auto& c : cases) {
        const auto built = pages::apiCostPatch(c.typed);
        EXPECT_EQ(built.refused, c.refused);
        if (*c.refused) {
            EXPECT_TRUE(built.patch.empty());
            continue;
        }
        EXPECT_EQ(built.patch.at("api_usd_per_1k_signals"), JSONValue::number(c.streamed));
        EXPECT_EQ(built.patch.at("api_usd_per_1k_wakes"), JSONValue::number(c.wakes));
        EXPECT_EQ(built.patch.size(), 5u);
    }
    EXPECT_EQ(pages::apiCostPatch({"1e308", "-1", "20", "0", "99999999999"}).problems,
              (std::array<std::string, 5>{"At most 1,000.", "At least 0.", "", "", "At most 1,000,000."}));
}

class ApiCostCardTest : public SettingsFixture {};

TEST_F(ApiCostCardTest, SavingWritesTheRatesReadsTheReportAgainAndKeepsWhatWasTyped) {
    state_->reload();
    ASSERT_TRUE(qv::test::waitUntil([&] { return state_->usage().has_value(); }, 5000));
    ApiCostCard card(*cardContext_);
    EXPECT_FALSE(card.box(0)->text().isEmpty());  // filled from the report
    server_.clearRequests();

    card.box(1)->setText(QStringLiteral("1"));
    card.box(3)->setText(QString());
    card.save();
    ASSERT_TRUE(waitForToast());
    EXPECT_EQ(toasts_.back().text, QStringLiteral("Rates saved"));
    const auto sent = posts("/api/app/settings");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["api_usd_per_1k_commands"], 1);
    EXPECT_EQ(sent[0]["api_usd_per_1k_signals"], 0);
    EXPECT_EQ(requestsTo("/api/admin/usage").size(), 1u);
    EXPECT_EQ(card.box(1)->text(), QStringLiteral("1"));  // not "1.0" until the next load

    server_.fault(Json{{"path", "/api/app/settings"}, {"method", "POST"}, {"mode", "status"}, {"status", 500}});
    card.save();
    ASSERT_TRUE(waitForToast(2));
    EXPECT_TRUE(toasts_.back().isError);
    EXPECT_TRUE(toasts_.back().text.startsWith(QStringLiteral("Could not save usage rates: ")));
}

// Each box that holds no price or credit says why beside it, all at once,
// and nothing is sent until every box takes what it holds.
TEST_F(ApiCostCardTest, EveryRefusedBoxSaysWhyBesideItAndNothingIsSent) {
    state_->reload();
    ASSERT_TRUE(qv::test::waitUntil([&] { return state_->usage().has_value(); }, 5000));
    ApiCostCard card(*cardContext_);
    server_.clearRequests();
    const auto notes = [&] {
        QStringList shown;
        for (auto* note : card.findChildren<design::StyledLabel*>(QStringLiteral("qv.fieldNote")))
            if (!note->isHidden()) shown << note->sourceText();
        return shown;
    };
    struct Case {
        std::array<const char*, 5> typed;
        QStringList notes;
    };
    const std::vector<Case> refused = {
        {{"1e308", "1", "20", "0", "10"}, {QStringLiteral("At most 1,000.")}},
        {{"2", "1", "20", "0", "99999999999"}, {QStringLiteral("At most 1,000,000.")}},
        {{"1e308", "-1", "20", "0", "99999999999"},
         {QStringLiteral("At most 1,000."), QStringLiteral("At least 0."), QStringLiteral("At most 1,000,000.")}},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.typed[0]);
        for (int i = 0; i < 5; ++i) card.box(i)->setText(QString::fromLatin1(c.typed[std::size_t(i)]));
        card.save();
        EXPECT_EQ(notes(), c.notes);
    }
    EXPECT_TRUE(posts("/api/app/settings").empty());
    for (int i = 0; i < 5; ++i) card.box(i)->setText(QStringLiteral("1"));
    card.save();
    ASSERT_TRUE(waitForToast());
    EXPECT_TRUE(notes().isEmpty());
    EXPECT_EQ(posts("/api/app/settings").size(), 1u);
}

// In German every box shows a decimal comma, as the member types it, and
// what the member typed is saved as the same number.
TEST_F(ApiCostCardTest, BoxesShowTheMembersDecimalSeparator) {
    setDefaultFormatContextForTesting({"de_DE", "UTC", {}});
    state_->reload();
    ASSERT_TRUE(qv::test::waitUntil([&] { return state_->usage().has_value(); }, 5000));
    ApiCostCard card(*cardContext_);
    QStringList shown;
    for (int i = 0; i < 5; ++i) shown << card.box(i)->text();
    setDefaultFormatContextForTesting({});
    EXPECT_EQ(shown, (QStringList{"2,0", "1,0", "20,0", "0,05", "10,0"}));
    card.box(1)->setText(QStringLiteral("2,5"));
    card.save();
    ASSERT_TRUE(waitForToast());
    const auto sent = posts("/api/app/settings");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["api_usd_per_1k_commands"], 2.5);
    EXPECT_EQ(sent[0]["api_usd_per_1k_signals"], 0.05);
}

TEST_F(ApiCostCardTest, UnsavedTypingOutlivesEveryReload) {
    state_->reload();
    ASSERT_TRUE(qv::test::waitUntil([&] { return state_->usage().has_value(); }, 5000));
    ApiCostCard card(*cardContext_);
    const QString filled = card.box(2)->text();
    card.box(2)->setText(QStringLiteral("35"));
    // The people card reads its list again; then the whole page loads again.
    state_->setUsers(state_->users());
    EXPECT_EQ(card.box(2)->text(), QStringLiteral("35"));
    server_.clearRequests();
    state_->reload();
    ASSERT_TRUE(qv::test::waitUntil([&] { return !requestsTo("/api/admin/usage").empty(); }, 5000));
    ASSERT_TRUE(qv::test::waitUntil([&] { return !requestsTo("/api/admin/streaming").empty(); }, 5000));
    EXPECT_EQ(card.box(2)->text(), QStringLiteral("35"));
    EXPECT_NE(filled, QStringLiteral("35"));
}

}  // namespace
}  // namespace qv::app::test
