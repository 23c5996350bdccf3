#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <future>
#include <thread>

#include "core/cache/ResponseCache.h"
#include "core/log/Log.h"
#include "core/model/Envelope.h"
#include "core/model/OnDemandReader.h"
#include "core/net/APIError.h"
#include "core/store/Store.h"
#include "support/TestHome.h"

namespace qv {
namespace {

using namespace std::chrono_literals;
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

TEST_F(ResponseCacheTest, AnythingButARegularFileIsAMiss) {
    const auto path = [] { return ResponseCache::folder() / ResponseCache::fileName(*ResponseCache::fullKey("page")); };
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
    };
    const Case cases[] = {
        // A pipe would block the reader until someone writes to it.
        {"a FIFO", [](const auto& at) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); }},
        {"a folder", [](const auto& at) { std::filesystem::create_directory(at); }},
        {"a socket",
         [](const auto& at) {
             const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             std::snprintf(address.sun_path, sizeof address.sun_path, "%s", at.c_str());
             ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
             close(fd);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResponseCache::clearAll();
        std::filesystem::create_directories(ResponseCache::folder());
        c.make(path());
        fetches = 0;
        delivered.clear();
        auto running = std::async(std::launch::async, [&] { return load(60, false, [] { return answer("new"); }); });
        // Only bounds a hang: a reader stuck on the pipe is freed by a writer that leaves at once.
        if (running.wait_for(10s) != std::future_status::ready) {
            ADD_FAILURE() << "the reader hangs";
            close(open(path().c_str(), O_WRONLY));
        }
        EXPECT_EQ(running.get(), 0);
        EXPECT_EQ(fetches, 1);
        EXPECT_EQ(delivered, std::vector<std::string>{"new"});
        std::error_code ignored;
        std::filesystem::remove_all(path(), ignored);
    }
}

struct Reading {
    JSONValue odometer;
    double trip = 0;
    bool operator==(const Reading&) const = default;
    static constexpr std::string_view recordName = "Reading";
    static constexpr auto fields = FieldTable{field("odometer", &Reading::odometer), field("trip", &Reading::trip)};
};

TEST_F(ResponseCacheTest, NumbersKeepTheirValueThroughTheDisk) {
    // 2^53 + 1 has no double, and -0.0 only one with its sign.
    const std::string file = ResponseCache::folder() / ResponseCache::fileName(*ResponseCache::fullKey("reading"));
    std::filesystem::create_directories(ResponseCache::folder());
    std::ofstream(file) << dumpJson(
        Json{{"t", nowSince1970() - 10}, {"v", parseJson(R"({"odometer":9007199254740993,"trip":-0.0})")}});

    std::vector<Reading> seen;
    const std::function<void(const Reading&)> deliver = [&](const Reading& r) { seen.push_back(r); };
    const std::function<Reading()> fetch = [] {
        return decode<Reading>(R"({"odometer":18446744073709551615,"trip":-0.0})");
    };
    ResponseCache::load<Reading>("reading", 60, false, fetch, deliver);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(dumpJson(toJson(seen[0])), R"({"odometer":9007199254740993,"trip":-0.0})");

    ResponseCache::load<Reading>("reading", 60, true, fetch, deliver);
    std::ifstream in(file);
    EXPECT_EQ(parseJson(std::string(std::istreambuf_iterator<char>(in), {}))["v"].dump(),
              R"({"odometer":18446744073709551615,"trip":-0.0})");
}

TEST_F(ResponseCacheTest, LogLinesNameTheKindOfAnswerOnly) {
    std::vector<std::string> lines;
    log::setSinkForTesting([&](log::Level, std::string_view category, std::string_view message) {
        lines.push_back(std::string(category) + ": " + std::string(message));
    });
    // What a member typed and the car it was for stay out of every line,
    // and so does the server's own text about them.
    const std::string key = "search|5YJ3E7EB2NF000001|my home address";
    const std::function<void(const Answer&)> ignore = [](const Answer&) {};
    ResponseCache::load<Answer>(key, 60, false, std::function<Answer()>([] { return answer("hit"); }), ignore);
    ResponseCache::load<Answer>(key, 0, true, std::function<Answer()>([]() -> Answer {
                                    throw APIError::http(404, "No car 5YJ3E7EB2NF000001 near my home address");
                                }),
                                ignore);
    ResponseCache::load<Answer>(key, 0, true, std::function<Answer()>([]() -> Answer {
                                    throw TransportError(7, "Failed to connect to cars.example.org port 443");
                                }),
                                ignore);
    log::setSinkForTesting({});
    ASSERT_FALSE(lines.empty());
    for (const auto& line : lines) {
        EXPECT_NE(line.find("search"), std::string::npos) << line;
        for (const char* secret : {"5YJ3E7EB2NF000001", "home", "cars.example.org"})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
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
