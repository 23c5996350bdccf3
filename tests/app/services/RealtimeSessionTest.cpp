// The realtime session against a fake server and clock: the log of what was
// sent, stale answers, the heartbeat, and every way a session ends.

#include <gtest/gtest.h>

#include <deque>

#include "app/driving/RealtimeTexts.h"
#include "app/services/RealtimeSession.h"
#include "core/text/FormatContext.h"

namespace qv::app {
namespace {

struct Call {
    std::string action;  // "status", "start", "heartbeat", "stop"
    std::string token;
    std::optional<std::string> vin;
    RealtimeApi::Answer answer;
};

class FakeApi : public RealtimeApi {
public:
    explicit FakeApi(std::deque<Call>& calls) : calls_(calls) {}
    void status(Answer answer) override { calls_.push_back({"status", {}, std::nullopt, std::move(answer)}); }
    void send(const std::string& action, const std::string& token, const std::optional<std::string>& vin,
              Answer answer) override {
        calls_.push_back({action, token, vin, std::move(answer)});
    }

private:
    std::deque<Call>& calls_;
};

class FakeClock : public RealtimeClock {
public:
    explicit FakeClock(std::function<void()>& pending, int& armedMs) : pending_(pending), armedMs_(armedMs) {}
    void arm(int ms, std::function<void()> fire) override {
        armedMs_ = ms;
        pending_ = std::move(fire);
    }
    void disarm() override { pending_ = {}; }

private:
    std::function<void()>& pending_;
    int& armedMs_;
};

RealtimeStatus statusOf(bool active, std::optional<std::int64_t> remaining = 2, std::int64_t limit = 3) {
    RealtimeStatus status;
    status.active = active;
    status.remaining = remaining;
    status.limit = limit;
    status.resets_at = 0;
    if (active) status.ends_at = 1'000'000;
    return status;
}

class RealtimeSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        RealtimeWatch watch{[this] { return watched_; }, [this] { return vin_; }, [this] { return driving_; }};
        session_ = std::make_unique<RealtimeSession>(std::make_unique<FakeApi>(calls_),
                                                     std::make_unique<FakeClock>(tick_, armedMs_), std::move(watch));
    }

    // The next call the server got; fails the test when there is none.
    Call next() {
        EXPECT_FALSE(calls_.empty());
        if (calls_.empty()) return {};
        Call call = std::move(calls_.front());
        calls_.pop_front();
        return call;
    }

    // Starts and confirms a session; returns its token.
    std::string startConfirmed() {
        session_->start();
        Call start = next();
        start.answer(statusOf(true), {});
        EXPECT_TRUE(session_->active());
        return start.token;
    }

    std::deque<Call> calls_;
    std::function<void()> tick_;
    int armedMs_ = 0;
    bool watched_ = true;
    std::optional<std::string> vin_ = "VIN1";
    bool driving_ = true;
    std::unique_ptr<RealtimeSession> session_;
};

TEST_F(RealtimeSessionTest, StartsOnlyForADrivingSelectedCarAndOnceAtATime) {
    driving_ = false;
    session_->start();
    EXPECT_TRUE(calls_.empty());
    driving_ = true;
    vin_.reset();
    session_->start();
    EXPECT_TRUE(calls_.empty());
    vin_ = "VIN1";
    session_->start();
    session_->start();  // pending: ignored
    ASSERT_EQ(calls_.size(), 1u);
    const Call start = next();
    EXPECT_EQ(start.action, "start");
    EXPECT_EQ(start.vin, "VIN1");
    EXPECT_EQ(start.token.size(), 36u);
    EXPECT_EQ(start.token, QString::fromStdString(start.token).toUpper().toStdString());
    EXPECT_TRUE(session_->pending());
    start.answer(statusOf(true), {});
    EXPECT_TRUE(session_->active());
    EXPECT_FALSE(session_->pending());
    EXPECT_EQ(armedMs_, RealtimeSession::kHeartbeatMs);
}

TEST_F(RealtimeSessionTest, HeartbeatsKeepItAliveUntilTheServerEndsIt) {
    const std::string token = startConfirmed();
    ASSERT_TRUE(tick_);
    tick_();
    Call beat = next();
    EXPECT_EQ(beat.action, "heartbeat");
    EXPECT_EQ(beat.token, token);
    EXPECT_FALSE(beat.vin);
    beat.answer(statusOf(true, 1), {});
    ASSERT_TRUE(tick_);
    tick_();
    beat = next();
    auto tick = std::move(tick_);
    tick_ = {};
    beat.answer(statusOf(false, 1), {});
    // Ended by the server: no stop is sent and no further heartbeat armed.
    EXPECT_FALSE(session_->active());
    EXPECT_TRUE(calls_.empty());
    EXPECT_FALSE(tick_);
    EXPECT_EQ(pages::realtimeQuotaText(session_->status()), "1 left this week \u00b7 15 min");
}

TEST_F(RealtimeSessionTest, AFailedHeartbeatStopsWithTheAlertAndDoesNotRetry) {
    const std::string token = startConfirmed();
    tick_();
    next().answer(std::nullopt, "The server stopped answering.");
    EXPECT_FALSE(session_->active());
    EXPECT_EQ(session_->error().toStdString(), RealtimeSession::kInterrupted);
    const Call stop = next();
    EXPECT_EQ(stop.action, "stop");
    EXPECT_EQ(stop.token, token);
    stop.answer(std::nullopt, "refused");  // ignored, never retried
    EXPECT_TRUE(calls_.empty());
    EXPECT_FALSE(tick_);
    session_->clearError();
    EXPECT_TRUE(session_->error().isEmpty());
}

TEST_F(RealtimeSessionTest, AStartAnswerThatCameTooLateIsGivenBack) {
    struct Case {
        const char* why;
        std::function<void()> meanwhile;
    } cases[] = {
        {"stopped while starting", [this] { session_->stop(); }},
        {"view closed", [this] { watched_ = false; }},
        {"another car", [this] { vin_ = "VIN2"; }},
    };
    for (const auto& c : cases) {
        SetUp();
        watched_ = true;
        vin_ = "VIN1";
        calls_.clear();
        session_->start();
        const Call start = next();
        c.meanwhile();
        EXPECT_TRUE(calls_.empty()) << c.why << ": no stop before the start answered";
        start.answer(statusOf(true), {});
        EXPECT_FALSE(session_->active()) << c.why;
        EXPECT_FALSE(session_->pending()) << c.why;
        EXPECT_TRUE(session_->error().isEmpty()) << c.why;
        const Call stop = next();
        EXPECT_EQ(stop.action, "stop") << c.why;
        EXPECT_EQ(stop.token, start.token) << c.why;
    }
}

TEST_F(RealtimeSessionTest, AFailedStartGivesItBackAndShowsWhy) {
    session_->start();
    const Call start = next();
    start.answer(std::nullopt, "The server refused this request.");
    EXPECT_EQ(next().action, "stop");
    EXPECT_EQ(session_->error(), QStringLiteral("The server refused this request."));
    EXPECT_FALSE(session_->pending());

    // A superseded attempt fails silently.
    session_->clearError();
    session_->start();
    const Call late = next();
    session_->stop();
    late.answer(std::nullopt, "timed out");
    EXPECT_TRUE(session_->error().isEmpty());
    EXPECT_EQ(next().action, "stop");
}

TEST_F(RealtimeSessionTest, StoppingSendsStopAtOnceAndKeepsTheQuota) {
    const std::string token = startConfirmed();
    session_->stop();
    const Call stop = next();
    EXPECT_EQ(stop.action, "stop");
    EXPECT_EQ(stop.token, token);
    EXPECT_FALSE(session_->active());
    ASSERT_TRUE(session_->status());
    EXPECT_FALSE(session_->status()->active);
    EXPECT_FALSE(session_->status()->ends_at);
    EXPECT_EQ(session_->status()->remaining, 2);
    // A second stop has nothing to give back.
    session_->stop();
    EXPECT_TRUE(calls_.empty());
}

TEST_F(RealtimeSessionTest, TheStatusLoadIsDroppedWhileASessionRunsOrStarts) {
    session_->loadStatus();
    next().answer(statusOf(false, 0), {});
    EXPECT_EQ(session_->status()->remaining, 0);
    session_->loadStatus();
    next().answer(std::nullopt, "offline");
    EXPECT_FALSE(session_->status());  // a failure falls back to no status

    session_->start();
    Call start = next();
    session_->loadStatus();
    next().answer(statusOf(false, 0), {});
    EXPECT_FALSE(session_->status());
    start.answer(statusOf(false, 2), {});  // inactive: shows the quota, no session
    EXPECT_FALSE(session_->active());
    EXPECT_EQ(session_->status()->remaining, 2);
    EXPECT_TRUE(calls_.empty());
}

TEST(RealtimeTextsTest, QuotaLineAndButton) {
    using pages::realtimeQuotaText;
    auto status = [](std::optional<std::int64_t> remaining, std::int64_t limit, std::optional<std::int64_t> minutes) {
        RealtimeStatus s;
        s.remaining = remaining;
        s.limit = limit;
        s.session_minutes = minutes;
        return std::optional(s);
    };
    EXPECT_EQ(realtimeQuotaText(std::nullopt), "Temporary \u00b7 1 s");
    EXPECT_EQ(realtimeQuotaText(status(2, 3, std::nullopt)), "2 left this week \u00b7 15 min");
    EXPECT_EQ(realtimeQuotaText(status(std::nullopt, 0, 0)), "Unlimited sessions \u00b7 until exit");
    EXPECT_EQ(realtimeQuotaText(status(std::nullopt, 0, 30)), "Unlimited sessions \u00b7 30 min");
    EXPECT_EQ(realtimeQuotaText(status(std::nullopt, 5, std::nullopt)), "0 left this week \u00b7 15 min");
    EXPECT_EQ(realtimeQuotaText(status(0, 3, 15)), "More on Monday");
    // With a reset time, the line names that day (2026-12-19 12:00 UTC is a
    // Saturday), in milliseconds as the server sends it and in seconds alike;
    // the seconds read as milliseconds would be a Wednesday in 1970. The
    // weekday is the locale's word: the test names its locale and zone.
    setDefaultFormatContextForTesting({"en_US", "UTC", std::nullopt});
    for (const double resetsAt : {1797681600000.0, 1797681600.0}) {
        auto saturday = status(0, 3, 15);
        saturday->resets_at = resetsAt;
        EXPECT_EQ(realtimeQuotaText(saturday), "More on Saturday") << resetsAt;
    }
    setDefaultFormatContextForTesting({});
    EXPECT_EQ(pages::resetsAtMilliseconds(1797681600.0), 1797681600000.0);
    EXPECT_EQ(pages::resetsAtMilliseconds(1797681600000.0), 1797681600000.0);

    EXPECT_FALSE(pages::realtimeButton(status(0, 3, 15), false, false).enabled);
    EXPECT_TRUE(pages::realtimeButton(status(std::nullopt, 5, 15), false, false).enabled);
    EXPECT_TRUE(pages::realtimeButton(std::nullopt, false, false).enabled);
    EXPECT_FALSE(pages::realtimeButton(std::nullopt, false, true).enabled);
    EXPECT_EQ(pages::realtimeButton(std::nullopt, false, true).title, "Starting\u2026");
    EXPECT_EQ(pages::realtimeButton(status(0, 3, 15), true, false).title, "Realtime \u00b7 1 s");
    EXPECT_TRUE(pages::realtimeButton(status(0, 3, 15), true, false).enabled);
}

TEST(RealtimeTextsTest, TheCountdownReadsMilliseconds) {
    // ends_at is in milliseconds: 90 s from now, never a thousand times later.
    EXPECT_EQ(pages::realtimeCountdownText(1'000'090'000, 1'000'000'000), "1:30");
    EXPECT_EQ(pages::realtimeCountdownText(1'000'000'000 + 3'723'000, 1'000'000'000), "1:02:03");
    EXPECT_EQ(pages::realtimeCountdownText(1, 1'000), "0:00");
    RealtimeStatus running;
    running.active = true;
    running.limit = 3;
    running.ends_at = 61'000;
    EXPECT_EQ(pages::realtimeSideText(running, true, 1'000), "1:00");
    EXPECT_EQ(pages::realtimeSideText(running, false, 1'000), "0 left this week \u00b7 15 min");
}

}  // namespace
}  // namespace qv::app
