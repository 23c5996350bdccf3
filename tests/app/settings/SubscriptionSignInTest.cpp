// The device-code sign-in on a stepped clock with a scripted server: poll
// spacing, the deadline, approval, expiry, errors and cancelling.

#include <gtest/gtest.h>

#include <deque>

#include "app/model/WriteOutcome.h"
#include "app/settings/SubscriptionSignIn.h"
#include "core/net/APIError.h"
#include "support/SteppedClock.h"

namespace qv::app::pages::settings {
namespace subscription_sign_in_test {

class SubscriptionSignInTest : public ::testing::Test {
protected:
    SubscriptionSignInTest() {
        SubscriptionSignIn::Server server;
        server.connect = [this](const std::string& provider, auto done, auto failed) {
            calls_.push_back("connect " + provider);
            if (connectError_) return failed(connectError_);
            if (holdConnect_) {
                heldConnect_ = [done, answer = connect_] { done(answer); };
                return;
            }
            done(connect_);
        };
        server.poll = [this](const std::string& provider, const std::optional<std::string>& login, auto done, auto) {
            calls_.push_back("poll " + provider + " " + login.value_or("-"));
            pollTimes_.push_back(now_);
            XaiPoll answer =
                polls_.empty() ? XaiPoll{.pending = true, .error = "authorization_pending"} : polls_.front();
            if (!polls_.empty()) polls_.pop_front();
            done(answer);
        };
        server.cancel = [this](const std::string& login) { calls_.push_back("cancel " + login); };
        signIn_ = std::make_unique<SubscriptionSignIn>(SubscriptionSignIn::Hooks{
            .server = server,
            .clock = &clock_,
            .now = [this] { return now_; },
            .open = [this](const QUrl& url) { opened_.push_back(url.toString().toStdString()); }});
        QObject::connect(signIn_.get(), &SubscriptionSignIn::approved, [this](const XaiPoll&) { ++approved_; });
    }

    void advance(double seconds) {
        // One second at a time, so that the wall clock follows the sleeps.
        for (double left = seconds; left > 0; left -= 1) {
            const double step = std::min(1.0, left);
            now_ += step;
            clock_.advance(step);
        }
    }

    qv::test::SteppedClock clock_;
    double now_ = 1000;
    XaiConnect connect_{.login_id = "L1", .user_code = "AB-12", .verification_uri = "https://x.example/device"};
    std::exception_ptr connectError_;
    bool holdConnect_ = false;
    std::function<void()> heldConnect_;
    std::deque<XaiPoll> polls_;
    std::vector<std::string> calls_;
    std::vector<double> pollTimes_;
    std::vector<std::string> opened_;
    int approved_ = 0;
    std::unique_ptr<SubscriptionSignIn> signIn_;
};

TEST_F(SubscriptionSignInTest, PollSpacingFollowsTheAnswersButNeverSpeedsUp) {
    struct Case {
        const char* why;
        std::optional<double> interval;
        std::vector<std::optional<double>> pollIntervals;
        std::vector<double> gaps;
    };
    const Case cases[] = {
        {"no interval: 5 s", std::nullopt, {}, {5, 5}},
        {"too short: 3 s", 1.0, {}, {3, 3}},
        {"the server slows down, never speeds up", 3.0, {10.0, 4.0}, {3, 10, 10}},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.why);
        connect_.interval = one.interval;
        polls_.clear();
        for (const auto& interval : one.pollIntervals)
            polls_.push_back({.pending = true, .interval = interval, .error = "authorization_pending"});
        pollTimes_.clear();
        const double started = now_;
        signIn_->start("xai");
        advance(40);
        ASSERT_GE(pollTimes_.size(), one.gaps.size());
        double previous = started;
        for (std::size_t i = 0; i < one.gaps.size(); ++i) {
            EXPECT_EQ(pollTimes_[i] - previous, one.gaps[i]) << i;
            previous = pollTimes_[i];
        }
        signIn_->cancel();
    }
}

TEST_F(SubscriptionSignInTest, TheCodeRunsOutAtItsDeadlineNeverBeforeAMinute) {
    connect_.expires_in = 30;
    signIn_->start("xai");
    advance(55);
    EXPECT_TRUE(signIn_->connecting());
    advance(10);
    EXPECT_TRUE(signIn_->expired());
    EXPECT_FALSE(signIn_->connecting());
    EXPECT_TRUE(signIn_->code().empty());
    EXPECT_TRUE(signIn_->sheetShown());  // the sheet shows the expired form
    const auto polls = pollTimes_.size();
    advance(30);
    EXPECT_EQ(pollTimes_.size(), polls);

    connect_.expires_in = std::nullopt;
    signIn_->start("xai");
    advance(295);
    EXPECT_TRUE(signIn_->connecting());
    advance(10);
    EXPECT_TRUE(signIn_->expired());
}

TEST_F(SubscriptionSignInTest, ApprovalClosesTheSheetAndPollsWithTheLoginId) {
    polls_ = {{.pending = true, .error = "authorization_pending"},
              {.ok = true, .models = std::vector<std::string>{"m"}}};
    signIn_->start("openai");
    EXPECT_EQ(signIn_->provider(), "xai");
    EXPECT_EQ(signIn_->code(), "AB-12");
    EXPECT_EQ(opened_, std::vector<std::string>{"https://x.example/device"});
    advance(10);
    EXPECT_EQ(approved_, 1);
    EXPECT_FALSE(signIn_->connecting());
    EXPECT_FALSE(signIn_->sheetShown());
    EXPECT_EQ(calls_, (std::vector<std::string>{"connect xai", "poll xai L1", "poll xai L1"}));
}

TEST_F(SubscriptionSignInTest, PollErrorsEndTheSignIn) {
    polls_ = {{.error = "expired"}};
    signIn_->start("xai");
    advance(5);
    EXPECT_TRUE(signIn_->expired());
    EXPECT_FALSE(signIn_->problem());

    polls_ = {{.error = "access_denied"}};
    signIn_->start("xai");
    advance(5);
    EXPECT_EQ(signIn_->problem(), "access_denied");
    EXPECT_FALSE(signIn_->connecting());
    EXPECT_TRUE(signIn_->sheetShown());

    connectError_ = std::make_exception_ptr(APIError::http(503));
    signIn_->start("xai");
    EXPECT_EQ(signIn_->problem(), "The AI analyst isn’t set up yet — ask your admin.");
}

// A connect that went out and got no answer may have started at the server:
// the sign-in says so and asks for a read of the status once the server
// answers; a connect that never reached the server, or a refusal, does not.
TEST_F(SubscriptionSignInTest, AConnectWithoutAnAnswerMayHaveHappenedAndAsksForARead) {
    int asked = 0;
    QObject::connect(signIn_.get(), &SubscriptionSignIn::answerNeverCame, [&] { ++asked; });
    struct Case {
        const char* what;
        std::exception_ptr error;
        bool unknown;
    };
    const Case cases[] = {
        {"sent, unanswered", std::make_exception_ptr(TransportError::timedOut(true, "timed out")), true},
        {"a gateway's time-out", std::make_exception_ptr(APIError::gateway(504)), true},
        {"never reached", std::make_exception_ptr(TransportError::timedOut(false, "connect")), false},
        {"refused", std::make_exception_ptr(APIError::http(503)), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        asked = 0;
        connectError_ = c.error;
        signIn_->start("xai");
        EXPECT_FALSE(signIn_->connecting());
        EXPECT_EQ(signIn_->problem() == std::optional<std::string>(kOutcomeUnknownText), c.unknown);
        EXPECT_EQ(asked, c.unknown ? 1 : 0);
    }
}

TEST_F(SubscriptionSignInTest, LinksOpenOnlyWhenTheyAreWebAddresses) {
    connect_ = {.login_id = "L1", .verification_uri = "http://x.example/device"};
    signIn_->start("xai");
    EXPECT_TRUE(opened_.empty());  // plain http waits for the member's click
    signIn_->openPage();
    EXPECT_EQ(opened_.size(), 1u);

    connect_ = {.login_id = "L1", .verification_uri = "file:///etc/passwd"};
    signIn_->start("xai");
    EXPECT_FALSE(signIn_->url());
    signIn_->openPage();
    EXPECT_EQ(opened_.size(), 1u);

    connect_ = {.verification_uri = "https://a.example/x", .verification_uri_complete = "https://a.example/x?c=1"};
    signIn_->start("xai");
    EXPECT_EQ(opened_.back(), "https://a.example/x?c=1");
}

TEST_F(SubscriptionSignInTest, CancellingDropsAChatGptLoginAtTheServerOnly) {
    signIn_->start("chatgpt");
    signIn_->cancel();
    EXPECT_EQ(calls_.back(), "cancel L1");
    EXPECT_FALSE(signIn_->sheetShown());
    advance(20);
    EXPECT_TRUE(pollTimes_.empty());

    calls_.clear();
    signIn_->start("xai");
    signIn_->cancel();
    EXPECT_EQ(calls_, std::vector<std::string>{"connect xai"});

    // Cancelled before the server answered: the late ChatGPT login is dropped.
    calls_.clear();
    holdConnect_ = true;
    signIn_->start("chatgpt");
    signIn_->cancel();
    heldConnect_();
    EXPECT_EQ(calls_, (std::vector<std::string>{"connect chatgpt", "cancel L1"}));
    EXPECT_TRUE(signIn_->code().empty());
}

}  // namespace subscription_sign_in_test
}  // namespace qv::app::pages::settings
