// Actions that overlap, against the local server with a slow route: each is
// its own task, so every one reaches the server and every one reports; none
// cancels another the way a load's restart would. And work that the sign-in
// changing under it abandons still ends for whoever waits for it.

#include <gtest/gtest.h>

#include <QObject>
#include <functional>
#include <memory>

#include "app/model/AbandonedWork.h"
#include "app/model/ModelFixture.h"
#include "app/model/Tasks.h"
#include "app/services/CarCommandService.h"
#include "app/services/CarDataService.h"
#include "app/services/DestinationShareService.h"
#include "app/services/RealtimeSession.h"
#include "core/net/RealtimeCalls.h"

namespace qv::app::test {
namespace overlapping_actions_test {

class OverlappingActionsTest : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        signIn();
        refreshAndWait();
        ASSERT_EQ(model_->selectedVIN(), kNova);
        server_.clearRequests();
    }

    // The requests to `path` the server received, with their bodies.
    std::vector<Json> bodiesFor(const std::string& path) const {
        std::vector<Json> bodies;
        for (const auto& entry : server_.requests())
            if (entry["method"] == "POST" && entry["path"] == path)
                bodies.push_back(entry["body"].is_string() ? parseJson(entry["body"].get<std::string>())
                                                           : entry["body"]);
        return bodies;
    }

    QObject owner_;
};

// One start of an action; `reported(ok)` runs on the main thread when it ended.
using StartAction = std::function<void(int index, std::function<void(bool ok)> reported)>;

TEST_F(OverlappingActionsTest, EveryOverlappingActionReachesTheServerAndReports) {
    const std::string navigation = std::string("/api/app/command/") + kNova + "/navigation_request";
    auto realtime = serverRealtimeApi();
    DestinationShareService shares(&owner_);
    struct Case {
        const char* what;
        std::string path;
        int overlapping;
        std::string bodyKey;  // differs between the starts
        StartAction start;
    };
    const Case cases[] = {
        {"realtime stops (more than the four runners they once had)", std::string(kRealtimePath), 5, "token",
         [&](int index, auto reported) {
             realtime->send("stop", "token-" + std::to_string(index), std::nullopt,
                            [reported](std::optional<RealtimeStatus> status, std::string) { reported(bool(status)); });
         }},
        {"destination shares", navigation, 2, "value",
         [&](int index, auto reported) {
             shares.sendDestination(kNova, "Harbour Road " + std::to_string(index), [reported](share::SendResult r) {
                 reported(std::holds_alternative<share::Sent>(r));
             });
         }},
        {"car commands with arguments", std::string("/api/app/command/") + kNova + "/set_temps", 2, "driver_temp",
         [&](int index, auto reported) {
             CarCommandService(*model_).runner().run(
                 commands::carCommand(kNova, "set_temps", {{"driver_temp", JSONValue::number(19 + index)}}),
                 commands::CommandCaller::quiet, nullptr,
                 [reported](const commands::CommandOutcome& outcome) { reported(outcome.succeeded()); });
         }},
    };
    for (const Case& c : cases) {
        server_.clearRequests();
        server_.fault(Json{{"path", c.path}, {"method", "POST"}, {"mode", "stall"}, {"ms", 500}});
        int succeeded = 0;
        int ended = 0;
        for (int i = 0; i < c.overlapping; ++i)
            c.start(i, [&](bool ok) {
                ++ended;
                succeeded += ok;
            });
        ASSERT_TRUE(qv::test::waitUntil([&] { return ended == c.overlapping; }, 8000))
            << c.what << ": " << ended << " of " << c.overlapping << " reported";
        EXPECT_EQ(succeeded, c.overlapping) << c.what;
        const auto bodies = bodiesFor(c.path);
        ASSERT_EQ(int(bodies.size()), c.overlapping) << c.what;
        std::set<std::string> distinct;
        for (const Json& body : bodies) distinct.insert(body.value(c.bodyKey, Json()).dump());
        EXPECT_EQ(int(distinct.size()), c.overlapping) << c.what << ": each start sent its own";
        server_.clearFaults();
    }
}

// The core throws a Cancelled of its own when the sign-in changes under a
// call; work with a waiter still ends, and what waits runs again.
TEST_F(OverlappingActionsTest, WorkTheSignInAbandonsStillEndsForItsWaiters) {
    // A refresh pass: its waiter hears the end, and the next pass runs.
    server_.fault(Json{{"path", "/api/auth"}, {"mode", "stall"}, {"ms", 400}, {"count", 1}});
    bool firstEnded = false;
    model_->refresh(0, [&] { firstEnded = true; });
    Store::bumpSessionGeneration();  // another sign-in, e.g. by the notification service
    ASSERT_TRUE(qv::test::waitUntil([&] { return firstEnded; }, 5000)) << "the refresh pass never ended";
    EXPECT_FALSE(model_->lastError()) << "an abandoned pass says nothing";

    signIn();
    refreshAndWait();  // a new pass runs: the abandoned one did not stay "running"

    // Wake & read: the top bar's busy state ends, without a failure shown.
    server_.fault(Json{{"path", std::string("/api/app/wake/*")}, {"mode", "stall"}, {"ms", 400}, {"count", 1}});
    CarDataService data(*model_, &owner_);
    std::optional<bool> reloaded;
    data.wakeAndRead(kNova, [&](bool value) { reloaded = value; });
    qv::test::settle(50);
    Store::bumpSessionGeneration();
    ASSERT_TRUE(qv::test::waitUntil([&] { return reloaded.has_value(); }, 5000)) << "Wake & read stayed busy";
    EXPECT_FALSE(*reloaded);
    EXPECT_FALSE(model_->lastError());

    // The helper itself: an abandon reaches `failed` as such, a requested cancel stays silent.
    TaskRunner runner(&owner_);
    std::optional<bool> abandoned;
    runner.start(
        reportAbandoned([]() -> int { throw Cancelled(); }), [](int) {},
        [&](std::exception_ptr error) { abandoned = isAbandoned(error); });
    ASSERT_TRUE(qv::test::waitUntil([&] { return abandoned.has_value(); }));
    EXPECT_TRUE(*abandoned);
}

}  // namespace overlapping_actions_test
}  // namespace qv::app::test
