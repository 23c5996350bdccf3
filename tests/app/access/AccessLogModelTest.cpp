// The access log's loads on a stepped clock and a fake server: the 0.3 s
// pause keyed by the filters, the generation that drops stale answers, the
// cursor paging, and a failure over rows already shown.

#include <gtest/gtest.h>

#include <mutex>

#include "app/services/AccessLogModel.h"
#include "app/support/EventLoop.h"
#include "core/net/APIError.h"
#include "core/task/Cancellation.h"
#include "support/SteppedClock.h"

namespace qv::app {
namespace access_log_model_test {

AccessLogRow row(std::int64_t id) {
    AccessLogRow made;
    made.id = id;
    made.ip = "192.0.2.1";
    made.method = "GET";
    made.path = "/";
    made.status = 200;
    return made;
}

// Answers as the test says; remembers every query. A query can be held
// until the test lets it go, to order two answers.
class FakeLog {
public:
    AccessLogPage fetch(const AccessLogQuery& query) {
        std::unique_lock lock(mutex_);
        queries_.push_back(query);
        const auto number = queries_.size();
        released_.wait(lock, [&] { return held_.count(number) == 0; });
        if (failing_) throw APIError::http(500, "Database is busy");
        if (dropping_) throw Cancelled();  // as when a session change drops the answer
        AccessLogPage page;
        const std::int64_t top = query.before ? *query.before - 1 : 1000;
        for (std::int64_t id = top; id > top - 100; --id) page.rows.push_back(row(id));
        page.more = true;
        page.next = top - 99;
        if (!query.before && withSummary_) {
            page.summary = AccessLogSummary{};
            page.summary->hits = static_cast<double>(number);
        }
        return page;
    }
    AccessLogModel::Fetch function() {
        return [this](const AccessLogQuery& query) { return fetch(query); };
    }
    std::vector<AccessLogQuery> queries() {
        std::lock_guard lock(mutex_);
        return queries_;
    }
    void hold(std::size_t number) {
        std::lock_guard lock(mutex_);
        held_.insert(number);
    }
    void release(std::size_t number) {
        {
            std::lock_guard lock(mutex_);
            held_.erase(number);
        }
        released_.notify_all();
    }
    void setFailing(bool failing) { failing_ = failing; }
    void setDropping(bool dropping) { dropping_ = dropping; }
    void setWithSummary(bool with) { withSummary_ = with; }

private:
    std::mutex mutex_;
    std::condition_variable released_;
    std::vector<AccessLogQuery> queries_;
    std::set<std::size_t> held_;
    std::atomic<bool> failing_ = false;
    std::atomic<bool> dropping_ = false;
    std::atomic<bool> withSummary_ = true;
};

class AccessLogModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        model_.setClock(clock_);
        model_.setFetch(fake_.function());
        model_.setNow([] { return 1'800'000'000'000.0; });
    }
    void TearDown() override {
        for (std::size_t i = 1; i <= 10; ++i) fake_.release(i);
    }
    bool idle() { return !model_.loading() && !model_.loadingMore(); }
    void typeQuery(const std::string& text) {
        auto filters = model_.filters();
        filters.query = text;
        model_.setFilters(filters);
    }

    FakeLog fake_;
    qv::test::SteppedClock clock_;
    AccessLogModel model_;
};

TEST_F(AccessLogModelTest, TypingLoadsOnceAPauseAfterTheLastKey) {
    model_.start();
    clock_.advance(0.2);
    typeQuery("a");
    clock_.advance(0.2);
    typeQuery("ab");
    clock_.advance(0.29);
    EXPECT_TRUE(fake_.queries().empty());  // every key started the pause again
    clock_.advance(0.02);
    ASSERT_TRUE(qv::test::waitUntil([&] { return !model_.rows().empty() && idle(); }));
    ASSERT_EQ(fake_.queries().size(), 1u);
    const auto sent = fake_.queries().front();
    EXPECT_EQ(sent.q, "ab");
    EXPECT_EQ(sent.limit, 100);
    EXPECT_FALSE(sent.before);
    EXPECT_EQ(*sent.to - *sent.from, 7 * 86'400'000.0);

    // The same filters again: no new key, no load.
    typeQuery("ab");
    clock_.advance(1);
    qv::test::settle(50);
    EXPECT_EQ(fake_.queries().size(), 1u);
}

TEST_F(AccessLogModelTest, TheRangeSetsTheQuerysBounds) {
    for (const auto& [days, span] : {std::pair{1, 86'400'000.0}, std::pair{90, 7'776'000'000.0}}) {
        AccessLogFilters filters;
        filters.days = days;
        filters.query = "  ";  // blanks go as typed
        const auto query = accessLogQuery(filters, 5e12, std::nullopt);
        EXPECT_EQ(*query.to - *query.from, span);
        EXPECT_EQ(query.q, "  ");
    }
    AccessLogFilters filters;
    filters.ip = "203.0.113.24";
    filters.status = "4";
    EXPECT_EQ(filters.key(), "|203.0.113.24||4||7");
}

TEST_F(AccessLogModelTest, NextPagesAppendByCursorAndKeepTheSummary) {
    model_.load(false);
    ASSERT_TRUE(qv::test::waitUntil([&] { return idle() && model_.rows().size() == 100; }));
    ASSERT_TRUE(model_.summary());
    EXPECT_TRUE(model_.hasMore());
    model_.load(true);
    EXPECT_TRUE(model_.loadingMore());
    ASSERT_TRUE(qv::test::waitUntil([&] { return idle() && model_.rows().size() == 200; }));
    EXPECT_EQ(fake_.queries().back().before, 901);
    EXPECT_EQ(model_.rows()[100].id, 900);
    EXPECT_EQ(model_.summary()->hits, 1);  // next pages never touch it

    // A first page without a summary keeps the one shown.
    fake_.setWithSummary(false);
    model_.load(false);
    ASSERT_TRUE(qv::test::waitUntil([&] { return idle() && fake_.queries().size() == 3; }));
    EXPECT_EQ(model_.rows().size(), 100u);
    ASSERT_TRUE(model_.summary());
    EXPECT_EQ(model_.summary()->hits, 1);
}

TEST_F(AccessLogModelTest, AStaleAnswerChangesNothing) {
    model_.load(false);
    ASSERT_TRUE(qv::test::waitUntil([&] { return idle(); }));
    // A next page is held; a first page started after it wins.
    fake_.hold(2);
    model_.load(true);
    ASSERT_TRUE(qv::test::waitUntil([&] { return fake_.queries().size() == 2; }));
    fake_.setWithSummary(true);
    model_.load(false, [] {});
    ASSERT_TRUE(qv::test::waitUntil([&] { return fake_.queries().size() == 3 && idle(); }));
    EXPECT_EQ(model_.summary()->hits, 3);
    fake_.release(2);
    qv::test::settle(100);
    EXPECT_EQ(model_.rows().size(), 100u);  // the late next page was dropped
    EXPECT_FALSE(model_.loadingMore());
}

TEST_F(AccessLogModelTest, AFailureShowsOverTheRowsUntilALaterSuccess) {
    model_.load(false);
    ASSERT_TRUE(qv::test::waitUntil([&] { return idle(); }));
    fake_.setFailing(true);
    model_.load(false, [] {});
    ASSERT_TRUE(qv::test::waitUntil([&] { return model_.error().has_value(); }));
    EXPECT_EQ(*model_.error(), "Database is busy");
    EXPECT_EQ(model_.rows().size(), 100u);
    EXPECT_TRUE(idle());
    fake_.setFailing(false);
    model_.load(false, [] {});
    ASSERT_TRUE(qv::test::waitUntil([&] { return !model_.error(); }));
}

// No answer comes (the session changed under the load): the running flags
// end all the same, and so does a Refresh waiting for it.
TEST_F(AccessLogModelTest, ALoadEndedWithoutAnAnswerLeavesNothingRunning) {
    model_.load(false);
    ASSERT_TRUE(qv::test::waitUntil([&] { return idle(); }));
    struct Case {
        const char* name;
        bool more;
        bool refresh;  // a `done` waits
    };
    const Case cases[] = {
        {"the debounced first page", false, false}, {"a refresh", false, true}, {"a next page", true, true}};
    fake_.setDropping(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool ended = !c.refresh;
        if (c.refresh)
            model_.load(c.more, [&] { ended = true; });
        else
            model_.load(c.more);
        EXPECT_TRUE(qv::test::waitUntil([&] { return ended && idle(); }));
        EXPECT_EQ(model_.rows().size(), 100u);
    }
}

}  // namespace access_log_model_test
}  // namespace qv::app
