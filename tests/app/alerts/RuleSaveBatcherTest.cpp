// The rule save against the local server: a burst of edits is one request
// with the whole map as it last was; an edit during a save follows it; a
// failure is reported; a cancelled save says nothing.

#include "app/alerts/RuleSaveBatcher.h"
#include "app/model/ModelFixture.h"
#include "app/services/AlertsService.h"
#include "core/store/Preferences.h"

namespace qv::app::test {
namespace {

using pages::RuleSaveBatcher;
using pages::RuleValues;

class RuleSaveBatcherTest : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        signIn();
        server_.clearRequests();
    }

    std::vector<Json> settingsBodies() const {
        std::vector<Json> bodies;
        for (const auto& entry : server_.requests())
            if (entry["method"] == "POST" && entry["path"] == "/api/app/settings")
                bodies.push_back(parseJson(entry["body"].get<std::string>()));
        return bodies;
    }

    RuleSaveBatcher batcher_{{[](const RuleValues& values) { AlertsService::saveRules(values); },
                              [this](const RuleValues& values, bool newest) {
                                  saved_.push_back(values);
                                  newest_.push_back(newest);
                              },
                              [this](std::exception_ptr) { ++failures_; }}};
    std::vector<RuleValues> saved_;
    std::vector<bool> newest_;
    int failures_ = 0;
};

TEST_F(RuleSaveBatcherTest, ABurstOfEditsIsOneRequestWithTheLastMap) {
    RuleValues values{{"lowBattery", JSONValue::number(20)}, {"sentryAlert", JSONValue::boolean(true)}};
    batcher_.schedule(values);
    values["sentryAlert"] = JSONValue::boolean(false);
    batcher_.schedule(values);
    values["lowBattery"] = JSONValue::number(35);
    batcher_.schedule(values);
    ASSERT_TRUE(qv::test::waitUntil([&] { return !saved_.empty(); }, 5000));
    ASSERT_TRUE(qv::test::waitUntil([&] { return !batcher_.waiting() && !batcher_.saving(); }, 5000));

    const auto bodies = settingsBodies();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0], parseJson(R"({"notify_rules":{"lowBattery":35,"sentryAlert":false}})"));
    ASSERT_EQ(saved_.size(), 1u);
    EXPECT_EQ(saved_[0], values);
    EXPECT_EQ(failures_, 0);
}

TEST_F(RuleSaveBatcherTest, AFailureIsReportedAndACancelledSaveSaysNothing) {
    answer("/api/app/settings", R"({"error":"boom","message":"Settings are locked."})", 500);
    batcher_.schedule({{"lowBattery", JSONValue::number(10)}});
    ASSERT_TRUE(qv::test::waitUntil([&] { return failures_ == 1; }, 5000));
    EXPECT_TRUE(saved_.empty());

    server_.clearFaults();
    batcher_.schedule({{"lowBattery", JSONValue::number(11)}});
    batcher_.cancel();
    EXPECT_FALSE(batcher_.waiting());
    // A later save still goes out; the cancelled one never did.
    batcher_.schedule({{"lowBattery", JSONValue::number(12)}});
    ASSERT_TRUE(qv::test::waitUntil([&] { return saved_.size() == 1; }, 5000));
    const auto bodies = settingsBodies();
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[1], parseJson(R"({"notify_rules":{"lowBattery":12}})"));
    EXPECT_EQ(failures_, 1);
}

// An edit while a save is on its way neither calls it off nor overtakes it:
// the newer map goes once the server answered, so it is the one that stays.
TEST_F(RuleSaveBatcherTest, AnEditWhileSavingWaitsForTheSaveOnItsWay) {
    server_.fault(
        Json{{"path", "/api/app/settings"}, {"method", "POST"}, {"mode", "stall"}, {"ms", 700}, {"count", 1}});
    batcher_.schedule({{"lowBattery", JSONValue::number(10)}});
    ASSERT_TRUE(qv::test::waitUntil([&] { return batcher_.saving(); }, 5000));
    batcher_.schedule({{"lowBattery", JSONValue::number(30)}});
    ASSERT_TRUE(qv::test::waitUntil([&] { return saved_.size() == 2; }, 10000));
    EXPECT_FALSE(batcher_.waiting());

    const auto bodies = settingsBodies();
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[0], parseJson(R"({"notify_rules":{"lowBattery":10}})"));
    EXPECT_EQ(bodies[1], parseJson(R"({"notify_rules":{"lowBattery":30}})"));
    // Both applied; only the newest is told.
    EXPECT_EQ(newest_, (std::vector<bool>{false, true}));
    EXPECT_EQ(failures_, 0);
}

}  // namespace
}  // namespace qv::app::test
