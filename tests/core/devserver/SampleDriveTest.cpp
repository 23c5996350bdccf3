// The local server's sample car on a drive keeps reporting while the server
// runs, as a driving car does: its stream brings a fresh reading every
// reading gap, and the car list, its latest readings and its driving record
// are no older than the last of them, so that no client takes the drive for
// one that outlived the stream's keep-alive. The stream tells those same
// reports, not readings of its own in between.

#include <gtest/gtest.h>
#include <httplib.h>

#include <condition_variable>
#include <future>
#include <mutex>
#include <vector>

#include "core/json/Json.h"
#include "core/net/API.h"
#include "core/net/SessionCalls.h"
#include "core/store/Store.h"
#include "core/stream/EventStreamConnection.h"
#include "core/stream/LiveStaleness.h"
#include "core/task/Cancellation.h"
#include "support/DevServerProcess.h"
#include "support/TestHome.h"

namespace qv {
namespace {

using namespace std::chrono_literals;

constexpr const char* kDrivingVin = "5YJ3E7EB2NF000001";
constexpr double kReadingGapMs = 200;
constexpr double kClockSlackMs = 1000;

double nowMs() {
    using namespace std::chrono;
    return double(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

double newestStamp(const Json& latest) {
    double newest = 0;
    for (const auto& [name, entry] : latest["data"].items())
        if (entry.is_object() && entry["ts"].is_number()) newest = std::max(newest, entry["ts"].get<double>());
    return newest;
}

class SampleDriveTest : public ::testing::Test {
protected:
    void SetUp() override {
        Store::setServerURL(Url::parse(server_.url())->text());
        ASSERT_TRUE(login(API::main(), *Url::parse(server_.url()), server_.email(), server_.password()));
        cookie_ = {{"Cookie", "ts_session=" + *Store::sessionCookie()}};
    }
    void TearDown() override {
        stop_.request_stop();
        if (outcome_.valid()) outcome_.wait_for(10s);
        closePooledConnections();
    }

    Json get(const std::string& path) {
        const auto answer = client_.Get(path, cookie_);
        if (!answer || answer->status != 200) {
            ADD_FAILURE() << path << " did not answer";
            return Json::object();
        }
        return parseJson(answer->body);
    }

    // Opens the stream and keeps every reading of the driving car on it made
    // since (the sample script's own readings are older).
    void openStream() {
        const double openedAt = nowMs();
        outcome_ = std::async(std::launch::async, [this, openedAt] {
            CancellationScope scope(stop_.get_token());
            EventStreamConnection::Handlers handlers;
            handlers.onMessage = [this, openedAt](const std::string& event, std::string data) {
                if (event != "data") return;
                const Json message = parseJson(data);
                if (message.value("vin", "") != kDrivingVin || !message["ts"].is_number()) return;
                if (message["ts"].get<double>() < openedAt - kClockSlackMs) return;
                const std::scoped_lock lock(mutex_);
                readings_.push_back(message);
                arrived_.notify_all();
            };
            return EventStreamConnection().run(handlers);
        });
    }

    // The reading number `index` (from 0); the wait only bounds a failure.
    std::optional<Json> reading(std::size_t index) {
        std::unique_lock lock(mutex_);
        if (!arrived_.wait_for(lock, 60s, [&] { return readings_.size() > index; })) return std::nullopt;
        return readings_[index];
    }

    test::TestHome home_;
    test::DevServer server_;
    httplib::Client client_{"127.0.0.1", server_.port()};
    httplib::Headers cookie_;
    std::stop_source stop_;
    std::future<StreamOutcome> outcome_;
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<Json> readings_;
};

TEST_F(SampleDriveTest, TheDrivingCarReportsAnewWhileTheServerRuns) {
    // A short reading gap, so that the test sees several in a moment.
    ASSERT_EQ(client_.Post("/__control/stream", R"({"reading_ms": 200})", "application/json")->status, 200);
    const std::string vin = kDrivingVin;
    const double driveStartedAt = get("/api/app/driving/" + vin)["drive"].value("startedAt", 0.0);
    openStream();
    double before = 0;
    int toldAlike = 0;  // readings the driving record told too, by their moment
    for (std::size_t index = 0; index < 8; ++index) {
        SCOPED_TRACE(index);
        const auto message = reading(index);
        ASSERT_TRUE(message) << "no new reading of the driving car on the stream";
        const double readAt = (*message)["ts"].get<double>();
        EXPECT_GT(readAt, before) << "each reading is newer than the one before";
        before = readAt;
        EXPECT_EQ((*message)["data"].value("Gear", ""), "D");

        // Asked after that reading, every answer is at most a gap older.
        const Json latest = get("/api/app/latest/" + vin);
        EXPECT_GE(newestStamp(latest), readAt - kReadingGapMs) << "latest readings";
        const Json driving = get("/api/app/driving/" + vin);
        EXPECT_TRUE(driving.value("driving", false));
        EXPECT_GE(driving.value("lastReadAt", 0.0), readAt - kReadingGapMs) << "driving record";
        EXPECT_FALSE(readingOutlivedKeepAlive(driving.value("lastReadAt", 0.0), readAt));
        // Of one report, the stream and the record tell the same figures:
        // a client following both sees each change once.
        if (driving.value("lastReadAt", 0.0) == readAt) {
            ++toldAlike;
            EXPECT_EQ(driving.value("speed", -1.0), (*message)["data"].value("VehicleSpeed", -2.0));
            EXPECT_EQ(driving.value("power", -1.0), (*message)["data"].value("DrivePower", -2.0));
            EXPECT_EQ(driving.value("heading", -1.0), (*message)["data"].value("GpsHeading", -2.0));
        }
        // The drive goes on from where it started: only its readings are new.
        EXPECT_EQ(driving["drive"].value("startedAt", 0.0), driveStartedAt);
        for (const auto& car : get("/api/app/summary")["vehicles"]) {
            if (car.value("vin", "") != vin) continue;
            EXPECT_EQ(car.value("status", ""), "driving");
            EXPECT_GE(car.value("last_seen", 0.0), readAt - kReadingGapMs) << "car list";
        }
    }
    EXPECT_GE(toldAlike, 1) << "a stream reading is one of the car's reports";
}

}  // namespace
}  // namespace qv
