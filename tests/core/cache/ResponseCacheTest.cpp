#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "core/cache/ResponseCache.h"
#include "core/model/Envelope.h"
#include "core/store/Store.h"
#include "support/TestHome.h"

namespace qv {
namespace {

using Answer = OkResponse;

Answer answer(const std::string& message) {
    Answer a;
    a.message = message;
    return a;
}

class ResponseCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        Store::setServerURL("https://cars.example.org");
        Store::writeSessionCookie("s1");
        ResponseCache::clearAll();
    }

    // Loads "page" and records what happened.
    std::optional<double> load(double maxAge, bool force, std::function<Answer()> fetch) {
        return ResponseCache::load<Answer>(
            "page", maxAge, force,
            [&] {
                ++fetches;
                return fetch();
            },
            [&](const Answer& a) { delivered.push_back(a.message.value_or("")); });
    }

    // Puts an envelope on disk as an earlier run would have left it.
    void writeFile(const std::string& content) {
        std::filesystem::create_directories(ResponseCache::folder());
        auto key = ResponseCache::fullKey("page");
        ASSERT_TRUE(key);
        std::ofstream(ResponseCache::folder() / ResponseCache::fileName(*key)) << content;
    }
    void writeEnvelope(double ageSeconds, const std::string& message) {
        writeFile(dumpJson(Json{{"t", nowSince1970() - ageSeconds}, {"v", toJson(answer(message))}}));
    }

    test::TestHome home;
    int fetches = 0;
    std::vector<std::string> delivered;
};

TEST(ResponseCacheName, FileNameIsFnv1aInBase36) {
    EXPECT_EQ(ResponseCache::fileName("abc"), "3ij4032qvzk23.json");
    EXPECT_EQ(ResponseCache::base36(0), "0");
    EXPECT_EQ(ResponseCache::base36(UINT64_MAX), "3w5e11264sgsf");
}

TEST_F(ResponseCacheTest, WithoutSessionNothingIsFetchedOrDelivered) {
    Store::writeSessionCookie(std::nullopt);
    Store::bumpSessionGeneration();
    EXPECT_EQ(load(60, false, [] { return answer("x"); }), std::nullopt);
    EXPECT_EQ(fetches, 0);
    EXPECT_TRUE(delivered.empty());
}

TEST_F(ResponseCacheTest, FreshEntryStopsTheLoadAndAnOldOneRefreshes) {
    struct Case {
        double age;
        bool force;
        int fetches;
        std::vector<std::string> delivered;
    };
    const Case cases[] = {
        {59, false, 0, {"old"}},
        {60, false, 1, {"old", "new"}},  // an age equal to the maximum refreshes
        {5, true, 1, {"old", "new"}},
    };
    for (const auto& c : cases) {
        ResponseCache::clearAll();
        writeEnvelope(c.age, "old");
        fetches = 0;
        delivered.clear();
        auto age = load(60, c.force, [] { return answer("new"); });
        EXPECT_EQ(fetches, c.fetches) << c.age;
        EXPECT_EQ(delivered, c.delivered) << c.age;
        ASSERT_TRUE(age);
        if (c.fetches == 0)
            EXPECT_NEAR(*age, c.age, 1.0);
        else
            EXPECT_EQ(*age, 0);
    }
}

TEST_F(ResponseCacheTest, SameBytesAreStoredButNotDeliveredTwice) {
    writeEnvelope(600, "same");
    EXPECT_EQ(load(60, false, [] { return answer("same"); }), 0);
    EXPECT_EQ(delivered, std::vector<std::string>{"same"});
    delivered.clear();
    EXPECT_NEAR(*load(60, false, [] { return answer("never"); }), 0, 1.0);  // the stamp was renewed
    EXPECT_EQ(delivered, std::vector<std::string>{"same"});
}

TEST_F(ResponseCacheTest, FailedRefreshReportsTheAgeOfWhatIsShown) {
    writeEnvelope(300, "old");
    auto age = load(60, false, []() -> Answer { throw std::runtime_error("server unreachable"); });
    ASSERT_TRUE(age);
    EXPECT_NEAR(*age, 300, 1.0);
    EXPECT_EQ(ResponseCache::formatUpdatedAgo(age), "updated 5m ago");
    ResponseCache::clearAll();
    EXPECT_EQ(load(60, false, []() -> Answer { throw std::runtime_error("down"); }), std::nullopt);
}

TEST_F(ResponseCacheTest, UnreadableFilesAreMissesAndStayOnDisk) {
    for (const char* content : {"{not json", R"({"v":{"message":"m"}})", R"({"t":1,"v":{"ok":"yes"}})"}) {
        ResponseCache::clearAll();
        writeFile(content);
        fetches = 0;
        delivered.clear();
        load(60, false, [] { return answer("new"); });
        EXPECT_EQ(fetches, 1) << content;
        EXPECT_EQ(delivered, std::vector<std::string>{"new"}) << content;
    }
}

TEST_F(ResponseCacheTest, StampInTheFutureNeverCountsAsFresh) {
    writeEnvelope(-3600, "from the future");  // the clock was set back an hour
    EXPECT_EQ(load(600, false, [] { return answer("new"); }), 0);
    EXPECT_EQ(fetches, 1);
}

TEST_F(ResponseCacheTest, EnvelopeHoldsSecondsSince1970) {
    load(60, false, [] { return answer("v"); });
    auto key = ResponseCache::fullKey("page");
    std::ifstream in(ResponseCache::folder() / ResponseCache::fileName(*key));
    Json envelope = Json::parse(in);
    EXPECT_NEAR(envelope["t"].get<double>(), nowSince1970(), 5);
    EXPECT_EQ(envelope["v"], Json({{"message", "v"}}));
    EXPECT_EQ(envelope.begin().key(), "t");
}

TEST_F(ResponseCacheTest, SessionChangeDuringTheFetchStoresNothing) {
    auto age = load(60, false, [] {
        Store::bumpSessionGeneration();
        return answer("late");
    });
    EXPECT_EQ(age, std::nullopt);
    EXPECT_TRUE(delivered.empty());
    EXPECT_TRUE(!std::filesystem::exists(ResponseCache::folder()) ||
                std::filesystem::is_empty(ResponseCache::folder()));
}

TEST_F(ResponseCacheTest, ConcurrentLoadsOfOneKeyShareOneFetch) {
    std::atomic<int> calls{0};
    std::atomic<bool> release{false};
    auto slowFetch = [&] {
        ++calls;
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return answer("shared");
    };
    std::optional<double> first, second;
    std::thread a([&] { first = ResponseCache::load<Answer>("page", 60, false, slowFetch, [](const Answer&) {}); });
    while (calls == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::thread b([&] { second = ResponseCache::load<Answer>("page", 60, false, slowFetch, [](const Answer&) {}); });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    release = true;
    a.join();
    b.join();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
}

TEST_F(ResponseCacheTest, JoinedFailureLetsTheSecondLoadFetchOnce) {
    std::atomic<int> calls{0};
    std::atomic<bool> release{false};
    std::thread a([&] {
        ResponseCache::load<Answer>(
            "page", 60, false,
            [&]() -> Answer {
                ++calls;
                while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(5));
                throw std::runtime_error("first failed");
            },
            [](const Answer&) {});
    });
    while (calls == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::optional<double> second;
    std::thread b([&] {
        second = ResponseCache::load<Answer>(
            "page", 60, false,
            [&] {
                ++calls;
                return answer("second");
            },
            [](const Answer&) {});
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    release = true;
    a.join();
    b.join();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(second, 0);
}

TEST_F(ResponseCacheTest, CancelledLoadEndsSilently) {
    std::stop_source stop;
    CancellationScope scope(stop.get_token());
    auto age = load(60, false, [&]() -> Answer {
        stop.request_stop();
        throw Cancelled();
    });
    EXPECT_EQ(age, std::nullopt);
}

TEST(ResponseCacheLabel, UpdatedAgo) {
    struct Case {
        std::optional<double> age;
        std::optional<std::string> label;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt}, {2, std::nullopt},        {2.5, "updated 2s ago"}, {59.9, "updated 59s ago"},
        {150, "updated 2m ago"},      {3600, "updated 1h ago"}, {1e300, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ResponseCache::formatUpdatedAgo(c.age), c.label);
}

}  // namespace
}  // namespace qv
