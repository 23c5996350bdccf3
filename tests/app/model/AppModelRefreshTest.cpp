// Refresh passes, the sign-in check and sign-out against the local server.

#include <algorithm>
#include <map>

#include "app/model/ModelFixture.h"
#include "core/model/Account.h"
#include "core/model/Event.h"
#include "core/model/Latest.h"
#include "core/store/CacheFiles.h"

namespace qv::app::test {
namespace {

using Paths = std::vector<std::string>;

class RefreshTest : public ModelFixture {};

const Paths kFullPass = {
    "GET /api/auth",
    "GET /api/app/summary",
    // the four car loads run together: their order is free
    "GET /api/app/battery/5YJ3E7EB2NF000001",
    "GET /api/app/driving/5YJ3E7EB2NF000001",
    "GET /api/app/extras/5YJ3E7EB2NF000001",
    "GET /api/app/latest/5YJ3E7EB2NF000001",
    "GET /api/app/events",
};

// The log with the parallel loads sorted, so that it compares with kFullPass.
Paths normalised(Paths log) {
    for (std::size_t start = 0; start + 4 <= log.size(); ++start) {
        if (log[start] == "GET /api/app/summary" && start + 5 < log.size())
            std::sort(log.begin() + static_cast<long>(start) + 1, log.begin() + static_cast<long>(start) + 5);
    }
    return log;
}

Paths repeated(const Paths& pass, int times) {
    Paths out;
    for (int i = 0; i < times; ++i) out.insert(out.end(), pass.begin(), pass.end());
    return out;
}

TEST_F(RefreshTest, JoinsARunningPassAndSkipsByAge) {
    signIn();
    server_.clearRequests();
    // Shared with the stream's worker, which may read it after this body.
    const auto clock = std::make_shared<std::atomic<double>>(nowSince1970());
    model_->setClock([clock] { return clock->load(); });

    int ended = 0;
    model_->refresh(0, [&] { ++ended; });
    model_->refresh(30, [&] { ++ended; });  // joins, though no pass ever landed
    model_->refresh(0, [&] { ++ended; });   // joins too
    ASSERT_TRUE(qv::test::waitUntil([&] { return ended == 3; }, 5000));
    EXPECT_FALSE(model_->refreshRunning());
    EXPECT_EQ(normalised(paths()), kFullPass);
    EXPECT_TRUE(model_->authed());
    EXPECT_EQ(model_->vehicles().size(), 2u);
    EXPECT_FALSE(model_->lastError());

    *clock = *clock + 20;
    refreshAndWait(30);  // landed 20 s ago: skipped
    EXPECT_EQ(normalised(paths()), kFullPass);
    refreshAndWait(0);  // always runs
    *clock = *clock + 31;
    refreshAndWait(30);  // 31 s after the last landing: runs
    EXPECT_EQ(normalised(paths()), repeated(kFullPass, 3));
}

// A pass whose answers are what the model holds announces none of them: every
// page listening would lay itself out again for nothing. A changed answer is
// announced.
TEST_F(RefreshTest, APassAnsweringWhatIsShownAnnouncesNothing) {
    signIn();
    refreshAndWait();
    std::map<std::string, int> announced;
    const auto count = [&](auto signal, const char* name) {
        QObject::connect(model_.get(), signal, model_.get(), [&announced, name] { ++announced[name]; });
    };
    count(&AppModel::summaryChanged, "summary");
    count(&AppModel::latestChanged, "latest");
    count(&AppModel::batteryChanged, "battery");
    count(&AppModel::extrasChanged, "extras");
    count(&AppModel::eventsChanged, "events");
    refreshAndWait();
    EXPECT_EQ(announced, (std::map<std::string, int>{})) << "announced though unchanged";

    Latest changed = *model_->latest();
    (*changed.data)["BatteryLevel"] = FieldEntry{JSONValue::number(12), 1.0};
    model_->setLatest(changed);
    model_->setLatest(changed);
    EXPECT_EQ(announced["latest"], 1);
}

TEST_F(RefreshTest, AnInactiveSceneRefusesAndAFailedPassDoesNotStampTheTime) {
    signIn();
    model_->setSceneActive(false);
    server_.clearRequests();
    refreshAndWait(0);
    EXPECT_EQ(paths(), Paths{});

    model_->setSceneActive(true);
    answer("/api/app/summary", R"({"ok":false,"error":"busy","message":"Server busy"})", 503);
    refreshAndWait(30);
    EXPECT_EQ(paths(), (Paths{"GET /api/auth", "GET /api/app/summary"}));
    ASSERT_TRUE(model_->lastError());
    server_.clearFaults();
    refreshAndWait(30);  // the failure stamped nothing: runs again
    EXPECT_EQ(paths().size(), 2u + kFullPass.size());
    EXPECT_FALSE(model_->lastError());  // a completed pass clears it
}

// What the sign-in check and the car list may answer, and what is left.
TEST_F(RefreshTest, SignInAnswersAndFailures) {
    struct Case {
        const char* what;
        const char* path;
        int status;
        const char* body;
        bool signedInAfter;
        std::optional<std::string> lastError;  // "*": any text
    };
    const Case cases[] = {
        {"authed missing", "/api/auth", 200, R"({"required":true})", true, "Invalid authentication response"},
        {"authed false", "/api/auth", 200, R"({"authed":false})", false, std::nullopt},
        {"summary unauthorized", "/api/app/summary", 401, R"({"error":"unauthorized"})", false, std::nullopt},
        // a 401 of another kind is an ordinary failure, not a sign-out
        {"summary other 401", "/api/app/summary", 401, R"({"error":"forbidden","message":"No"})", true, "*"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server_.reset();
        signIn();
        model_ = std::make_unique<AppModel>();
        answer(c.path, c.body, c.status);
        refreshAndWait(0);
        EXPECT_EQ(Store::isSignedIn(), c.signedInAfter);
        EXPECT_EQ(model_->authed(), c.signedInAfter);
        if (c.lastError == "*")
            EXPECT_TRUE(model_->lastError());
        else
            EXPECT_EQ(model_->lastError(), c.lastError);
        EXPECT_FALSE(model_->loading());
        server_.clearFaults();
    }
}

TEST_F(RefreshTest, SignOutDuringARefreshLeavesNothingOfTheOldSession) {
    signIn();
    refreshAndWait(0);
    ASSERT_TRUE(model_->summary());
    // The next pass stalls on its car list; the member signs out meanwhile.
    server_.fault(Json{{"path", "/api/app/summary"}, {"mode", "stall"}, {"ms", 400}});
    server_.clearRequests();
    bool ended = false;
    model_->refresh(0, [&] { ended = true; });
    ASSERT_TRUE(qv::test::waitUntil([&] { return paths().size() >= 2; }));
    SignalCount summaries(model_.get(), &AppModel::summaryChanged);
    model_->clearSession();
    EXPECT_TRUE(ended);     // the cancelled pass let its waiters go
    qv::test::settle(700);  // the stalled answer arrives and must be dropped

    EXPECT_EQ(summaries.count(), 1);  // the reset's own store only
    EXPECT_FALSE(model_->summary());
    EXPECT_FALSE(model_->latest());
    EXPECT_FALSE(model_->authed());
    EXPECT_FALSE(model_->loading());
    EXPECT_TRUE(model_->events().empty());
    EXPECT_FALSE(Store::isSignedIn());
    EXPECT_FALSE(Store::shared().contains("selectedVIN"));
    EXPECT_FALSE(cachefiles::read("summary"));
    EXPECT_EQ(paths(), (Paths{"GET /api/auth", "GET /api/app/summary"}));  // no car loads followed
}

TEST_F(RefreshTest, LogoutSignsOutLocallyFirstThenTellsTheServer) {
    signIn();
    refreshAndWait(0);
    server_.clearRequests();
    model_->logout();
    EXPECT_FALSE(Store::isSignedIn());
    EXPECT_FALSE(model_->authed());
    ASSERT_TRUE(qv::test::waitUntil([&] { return !paths().empty(); }));
    const Json request = server_.requests().back();
    EXPECT_EQ(request["path"], "/api/logout");
    const Json body = request["body"].is_string() ? parseJson(request["body"].get<std::string>()) : request["body"];
    EXPECT_EQ(body, Json::object());  // no push token stored
}

TEST_F(RefreshTest, MirrorsTheServerPreferences) {
    signIn();
    refreshAndWait(0);
    auto& shared = Store::shared();
    EXPECT_TRUE(shared.string("notifyMinSeverity").has_value());
    EXPECT_TRUE(shared.value("notifyDisabledRules")->is_array());
    EXPECT_TRUE(shared.value("notifyMutedVins")->is_array());
    EXPECT_TRUE(shared.string("buildStamp").has_value());

    model_->mirrorServerPreferences(Summary{});  // no settings: every default
    EXPECT_EQ(shared.string("notifyMinSeverity"), "none");
    EXPECT_EQ(*shared.value("notifyDisabledRules"), Json::array({"automationRan"}));
    EXPECT_EQ(*shared.value("notifyMutedVins"), Json::array());
    EXPECT_EQ(*shared.value("notifySnooze"), Json::object());
    EXPECT_EQ(shared.string("notifyChannel"), "push");
    EXPECT_EQ(shared.string("notifySound"), "quorvel");
    EXPECT_EQ(shared.string("notifyVolume"), "normal");
    EXPECT_FALSE(shared.boolean("apnsServerReady"));
    EXPECT_FALSE(shared.boolean("isDemo"));
    EXPECT_EQ(shared.string("buildStamp"), "");
}

TEST_F(RefreshTest, TheNewestEventTimeOnlyRises) {
    auto event = [](std::optional<double> ts) {
        AppEvent e;
        e.ts = ts;
        return e;
    };
    model_->noteNewestEventTs({event(std::nullopt)});
    EXPECT_FALSE(Store::shared().contains("lastEventTs"));
    model_->noteNewestEventTs({event(5), event(9), event(std::nullopt)});
    EXPECT_EQ(Store::shared().number("lastEventTs"), 9);
    model_->noteNewestEventTs({event(7)});
    EXPECT_EQ(Store::shared().number("lastEventTs"), 9);
}

// What a failed pass leaves for the window: a sentence, the technical words
// apart, and whether the server answered at all. The next pass that
// completes clears both.
TEST_F(RefreshTest, AFailedPassReadsAsASentenceWithItsDetail) {
    struct Case {
        const char* what;
        Json fault;
        std::string sentence;
        std::string detailStart;
        bool unreachable;
    };
    const Case cases[] = {
        {"dropped connection", Json{{"path", "/api/app/summary"}, {"mode", "drop"}},
         "The connection to the server broke.", "Empty reply from server", true},
        {"garbage answer", Json{{"path", "/api/app/summary"}, {"mode", "garbage"}},
         "The server's answer couldn't be read.", "invalid JSON", false},
        {"server's own words",
         Json{{"path", "/api/app/summary"},
              {"mode", "status"},
              {"status", 503},
              {"body", R"({"ok":false,"error":"busy","message":"Server busy"})"}},
         "Server busy", "HTTP 503", false},
    };
    signIn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server_.fault(c.fault);
        SignalCount unreachable(model_.get(), &AppModel::serverUnreachableChanged);
        refreshAndWait();
        EXPECT_EQ(model_->lastError(), c.sentence);
        EXPECT_TRUE(model_->lastErrorDetail().starts_with(c.detailStart)) << model_->lastErrorDetail();
        EXPECT_EQ(model_->serverUnreachable(), c.unreachable);
        EXPECT_TRUE(model_->authed());  // a failure is no sign-out

        server_.clearFaults();
        refreshAndWait();
        EXPECT_FALSE(model_->lastError());
        EXPECT_EQ(model_->lastErrorDetail(), "");
        EXPECT_FALSE(model_->serverUnreachable());
        EXPECT_EQ(unreachable.count(), c.unreachable ? 2 : 0);
    }
}

TEST_F(RefreshTest, AServerThatIsGoneMakesTheWindowOffline) {
    signIn();
    refreshAndWait();
    server_.stop();
    refreshAndWait();
    EXPECT_TRUE(model_->serverUnreachable());
    EXPECT_EQ(model_->lastError(), "The server can't be reached.");
    EXPECT_FALSE(model_->lastErrorDetail().empty());
    EXPECT_TRUE(model_->summary());  // what was shown stays
}

// A session the server ended is explained once; signing out oneself is not.
TEST_F(RefreshTest, TheMemberLearnsWhyTheSessionEnded) {
    std::vector<Notice> notices;
    QObject::connect(model_.get(), &AppModel::noticePosted, [&](const Notice& notice) { notices.push_back(notice); });
    signIn();
    refreshAndWait();
    model_->setLastError(std::string("an older failure"));
    answer("/api/app/summary", R"({"error":"unauthorized"})", 401);
    refreshAndWait();
    EXPECT_FALSE(model_->authed());
    EXPECT_FALSE(model_->lastError());  // the old failure no longer matters
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].text, "Your session ended. Sign in again.");
    EXPECT_TRUE(notices[0].lasting);

    server_.clearFaults();
    signIn();
    refreshAndWait();
    model_->logout();
    EXPECT_EQ(notices.size(), 1u);
}

}  // namespace
}  // namespace qv::app::test
