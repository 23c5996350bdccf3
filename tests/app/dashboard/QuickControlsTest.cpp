// The quick controls' one pending commit, on a fake clock: what is sent,
// when, and what withdraws it.

#include <gtest/gtest.h>

#include "app/dashboard/QuickControls.h"
#include "support/SteppedClock.h"

namespace qv::app::pages {
namespace {

constexpr const char* kNova = "5YJ3E7EB2NF000001";
constexpr const char* kComet = "7SAYGDEE9PF000002";

using FakeClock = qv::test::SteppedClock;

class QuickControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        QuickControls::Hooks hooks;
        hooks.latest = [this] { return &latest_; };
        hooks.fahrenheit = [this] { return fahrenheit_; };
        hooks.send = [this](const QuickSend& send) { sent_.push_back(send); };
        hooks.showUndoToast = [this](const std::string& text, std::function<void()> undo) {
            toasts_.push_back(text);
            undo_ = std::move(undo);
        };
        hooks.clearToast = [this] { ++cleared_; };
        controls_ = std::make_unique<QuickControls>(clock_, std::move(hooks));
    }
    void car(const std::string& data) { latest_ = fromJson<Latest>(Json::parse(R"({"data":)" + data + "}")); }

    FakeClock clock_;
    Latest latest_;
    bool fahrenheit_ = false;
    std::vector<QuickSend> sent_;
    std::vector<std::string> toasts_;
    std::function<void()> undo_;
    int cleared_ = 0;
    std::unique_ptr<QuickControls> controls_;
    CommitOwner nova_{kNova, 1};
};

TEST_F(QuickControlsTest, OnlyTheLastChangeIsSentFiveSecondsAfterIt) {
    car(R"({"ChargeLimitSoc":{"v":80}})");
    controls_->commitChargeLimit(90, nova_);
    clock_.advance(3);
    controls_->commitChargeLimit(85, nova_);
    clock_.advance(4.9);
    EXPECT_TRUE(sent_.empty());
    clock_.advance(0.2);
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(sent_[0],
              (QuickSend{kNova, "set_charge_limit", {{"percent", JSONValue::number(85)}}, "Charge limit 85 %"}));
    EXPECT_EQ(toasts_.back(), "Charge limit → 85 %");
}

TEST_F(QuickControlsTest, TheCarsOwnValueSchedulesNothing) {
    car(R"({"ChargeLimitSoc":{"v":80},"HvacLeftTemperatureRequest":{"v":21}})");
    controls_->commitChargeLimit(80.4, nova_);
    controls_->commitCabinTemp(21.04, nova_);
    EXPECT_FALSE(controls_->hasPending());
    controls_->commitCabinTemp(21.1, nova_);
    EXPECT_TRUE(controls_->hasPending()) << "0.1 °C apart is a change";
}

TEST_F(QuickControlsTest, UndoWithdrawsAndPutsTheControlBack) {
    car(R"({"ChargeLimitSoc":{"v":80}})");
    controls_->commitChargeLimit(90, nova_);
    ASSERT_TRUE(undo_);
    undo_();
    clock_.advance(10);
    EXPECT_TRUE(sent_.empty());
    EXPECT_EQ(controls_->chargeLimit(), 80);
    EXPECT_GE(cleared_, 1);
}

TEST_F(QuickControlsTest, AnotherControlDropsThePendingChange) {
    car(R"({"ChargeLimitSoc":{"v":80},"HvacLeftTemperatureRequest":{"v":20}})");
    controls_->commitChargeLimit(90, nova_);
    controls_->commitCabinTemp(21.5, nova_);
    clock_.advance(6);
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(sent_[0].command, "set_temps");
}

TEST_F(QuickControlsTest, FahrenheitShowsInTheToastWhileCelsiusIsSent) {
    fahrenheit_ = true;
    controls_->commitCabinTemp(21.5, nova_);
    EXPECT_EQ(toasts_.back(), "Cabin → 70.7 °F");
    clock_.advance(5);
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(sent_[0].arguments.at("driver_temp"), JSONValue::number(21.5));
    EXPECT_EQ(sent_[0].arguments.at("passenger_temp"), JSONValue::number(21.5));
}

TEST_F(QuickControlsTest, ChargingCurrentArmsAndSettlesOnTheCarsValue) {
    car(R"({"ChargeCurrentRequest":{"v":16}})");
    controls_->commitChargeAmps(24, nova_);
    EXPECT_TRUE(controls_->ampsArmed());
    controls_->carAmpsChanged(16);
    EXPECT_EQ(controls_->ampsSet(), 24) << "an armed control keeps the member's choice";
    clock_.advance(5);
    EXPECT_FALSE(controls_->ampsArmed());
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(sent_[0].label, "Charging current 24 A");
    clock_.advance(20);
    EXPECT_EQ(controls_->ampsSet(), 16) << "20 s later the control shows what the car reports";
}

TEST_F(QuickControlsTest, ChoosingTheCarsCurrentWithdrawsAPendingCurrentChange) {
    car(R"({"ChargeCurrentRequest":{"v":16}})");
    controls_->commitChargeAmps(24, nova_);
    controls_->commitChargeAmps(16, nova_);
    EXPECT_FALSE(controls_->hasPending());
    EXPECT_FALSE(controls_->ampsArmed());
    clock_.advance(30);
    EXPECT_TRUE(sent_.empty());
}

// A pending change is the car's and the session's it was made in.
TEST_F(QuickControlsTest, AChangeOfCarOrSessionDropsThePendingCommit) {
    struct Case {
        const char* why;
        CommitOwner now;
        bool sent;
    };
    const Case cases[] = {
        {"same car and session", {kNova, 1}, true},
        {"another car", {kComet, 1}, false},
        {"a new session", {kNova, 2}, false},
        {"signed out", {"", 2}, false},
    };
    for (const Case& c : cases) {
        sent_.clear();
        car(R"({"ChargeLimitSoc":{"v":80}})");
        controls_->commitChargeLimit(90, nova_);
        controls_->ownerChanged(c.now);
        clock_.advance(6);
        EXPECT_EQ(!sent_.empty(), c.sent) << c.why;
        if (!sent_.empty()) {
            EXPECT_EQ(sent_[0].vin, kNova) << c.why;
        }
    }
}

// While a change is pending the control shows what its toast says; the car's
// next reading of the same old value does not take it back, a new one does.
TEST_F(QuickControlsTest, AChosenValueHoldsUntilTheCarReportsAnother) {
    car(R"({"ChargeLimitSoc":{"v":80},"HvacLeftTemperatureRequest":{"v":20}})");
    controls_->seed();
    controls_->commitChargeLimit(90, nova_);
    EXPECT_EQ(controls_->chargeLimit(), 90);
    controls_->carLimitChanged(80);  // the stream repeats the car's value
    EXPECT_EQ(controls_->chargeLimit(), 90);
    controls_->commitCabinTemp(22.5, nova_);
    EXPECT_EQ(controls_->tempSet(), 22.5);
    controls_->carTempChanged(20);
    EXPECT_EQ(controls_->tempSet(), 22.5);
    controls_->carLimitChanged(85);  // the car moved on its own
    EXPECT_EQ(controls_->chargeLimit(), 85);
    controls_->carTempChanged(21);
    EXPECT_EQ(controls_->tempSet(), 21);
}

// The commit's end and a withdrawn change take away the change's own toast
// only: once another notice took the slot, that one stays.
TEST_F(QuickControlsTest, OnlyItsOwnToastIsTakenAway) {
    car(R"({"ChargeLimitSoc":{"v":80}})");
    controls_->commitChargeLimit(90, nova_);
    controls_->toastReplaced();
    clock_.advance(5);
    EXPECT_EQ(sent_.size(), 1u);
    EXPECT_EQ(cleared_, 0);
    controls_->commitChargeLimit(70, nova_);
    controls_->toastReplaced();
    controls_->ownerChanged({kComet, 1});
    EXPECT_EQ(cleared_, 0);
    controls_->commitChargeLimit(60, nova_);
    controls_->cancelPendingCommit();
    EXPECT_EQ(cleared_, 1) << "its own toast, still shown, goes";
}

TEST_F(QuickControlsTest, NonFiniteValuesNeverBreakTheTexts) {
    controls_->commitChargeLimit(std::numeric_limits<double>::quiet_NaN(), nova_);
    EXPECT_EQ(toasts_.back(), "Charge limit → \u2014 %");
    controls_->commitChargeAmps(1e300, nova_);
    EXPECT_EQ(toasts_.back(), "Charging current → \u2014 A");
}

TEST_F(QuickControlsTest, SeedTakesTheCarsValuesButNotAnArmedCurrent) {
    car(R"({"ChargeLimitSoc":{"v":70},"HvacLeftTemperatureRequest":{"v":19.5},"ChargeAmps":{"v":11.6}})");
    controls_->seed();
    EXPECT_EQ(controls_->chargeLimit(), 70);
    EXPECT_EQ(controls_->tempSet(), 19.5);
    EXPECT_EQ(controls_->ampsSet(), 12);
    controls_->commitChargeAmps(20, nova_);
    controls_->seed();
    EXPECT_EQ(controls_->ampsSet(), 20);
}

}  // namespace
}  // namespace qv::app::pages
