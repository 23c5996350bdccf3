// The diagnosis history against the local server: seven requests, each of
// which may fail on its own; only when all fail does the load fail.

#include <gtest/gtest.h>

#include <set>

#include "app/services/DiagnosisService.h"
#include "core/http/HttpTransport.h"
#include "core/net/API.h"
#include "core/net/APIError.h"
#include "core/net/SessionCalls.h"
#include "core/store/Store.h"
#include "core/url/Url.h"
#include "support/DevServerProcess.h"
#include "support/TestHome.h"

namespace qv::app {
namespace {

constexpr const char* kSickCar = "7SAYGDEE9PF000002";

class DiagnosisHistoryLoad : public ::testing::Test {
protected:
    void SetUp() override {
        Store::setServerURL(server_.url());
        ASSERT_TRUE(login(API::main(), *Url::parse(server_.url()), server_.email(), server_.password()));
        server_.clearRequests();
    }
    void TearDown() override { closePooledConnections(); }

    void fail(const std::string& path) { server_.fault(Json{{"path", path}, {"mode", "status"}, {"status", 500}}); }
    double now() const { return 1.9e12; }

    qv::test::TestHome home_;
    qv::test::DevServer server_;
};

TEST_F(DiagnosisHistoryLoad, AsksSevenThingsAtOnceWithEncodedQueries) {
    const auto history = DiagnosisService::fetchHistory(kSickCar, now());
    EXPECT_EQ(history.vin, kSickCar);
    EXPECT_GE(history.series.at("BrickSpread").size(), 100u);
    EXPECT_GT(history.series.at("BrickSpread").back().v.value_or(0), 150);  // the cells drift apart
    EXPECT_EQ(history.versions.size(), 2u);
    EXPECT_FALSE(history.soc.empty());
    EXPECT_TRUE(history.states);

    std::set<std::string> paths;
    for (const auto& request : server_.requests()) {
        const auto path = request["path"].get<std::string>();
        const auto query = request["query"].get<std::string>();
        paths.insert(path);
        if (path == "/api/app/events") {
            EXPECT_NE(query.find("vin=7SAYGDEE9PF000002"), std::string::npos) << query;
            EXPECT_NE(query.find("limit=200"), std::string::npos) << query;
            EXPECT_NE(query.find("from=1897408000000"), std::string::npos) << query;  // thirty days back
        }
        if (path == "/api/app/history") {
            EXPECT_NE(query.find("field="), std::string::npos);
        }
        // The week of states up to now: from seven days back, with no end.
        if (path == "/api/app/state_history") {
            EXPECT_EQ(query, "vin=7SAYGDEE9PF000002&from=1899395200000");
        }
    }
    EXPECT_EQ(paths, (std::set<std::string>{"/api/app/spark", "/api/app/events", "/api/app/drives", "/api/app/charging",
                                            "/api/app/history", "/api/app/state_history"}));
}

TEST_F(DiagnosisHistoryLoad, AFailedPartLeavesOnlyItsOwnPartEmpty) {
    fail("/api/app/spark");
    fail("/api/app/history");
    const auto history = DiagnosisService::fetchHistory(kSickCar, now());
    EXPECT_TRUE(history.series.at("BrickSpread").empty());
    EXPECT_EQ(history.series.size(), 1u);
    EXPECT_TRUE(history.versions.empty());
    EXPECT_TRUE(history.soc.empty());
    EXPECT_TRUE(history.states);
}

TEST_F(DiagnosisHistoryLoad, FailsOnlyWhenEveryPartFailed) {
    fail("/api/app/*");
    try {
        DiagnosisService::fetchHistory(kSickCar, now());
        FAIL() << "expected the load to fail";
    } catch (const APIError& error) {
        EXPECT_EQ(error.errorDescription(), "Diagnosis history is unavailable right now.");
    }
}

}  // namespace
}  // namespace qv::app
