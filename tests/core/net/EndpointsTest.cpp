// The endpoint operations against a real quorvel-devserver: the request each
// one sends, what it reads back, that it keeps no copy, paging, and answers
// that refuse.

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <thread>

#include "core/cache/ResponseCache.h"
#include "core/model/Account.h"
#include "core/model/Admin.h"
#include "core/model/ApiUsage.h"
#include "core/model/Automation.h"
#include "core/model/Battery.h"
#include "core/model/Charge.h"
#include "core/model/Drive.h"
#include "core/model/DriveDetail.h"
#include "core/model/Driving.h"
#include "core/model/Event.h"
#include "core/model/Extras.h"
#include "core/model/OnDemandReader.h"
#include "core/model/Search.h"
#include "core/net/API.h"
#include "core/net/APIError.h"
#include "core/net/AdminCalls.h"
#include "core/net/AutomationsCalls.h"
#include "core/net/CarCalls.h"
#include "core/net/CommandCalls.h"
#include "core/net/HistoryCalls.h"
#include "core/net/NotifyCalls.h"
#include "core/net/SessionCalls.h"
#include "core/net/TripCalls.h"
#include "core/store/CacheFiles.h"
#include "core/store/Store.h"
#include "core/store/WidgetBookkeeping.h"
#include "core/task/Cancellation.h"
#include "support/DevServerProcess.h"
#include "support/TestHome.h"

namespace qv {
namespace {

constexpr const char* kCar1 = "5YJ3E7EB2NF000001";
constexpr const char* kCar2 = "7SAYGDEE9PF000002";

class EndpointsTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto user = login(api_, *Url::parse(server_.url()), server_.email(), server_.password());
        ASSERT_TRUE(user);
        server_.clearRequests();
    }
    void TearDown() override { closePooledConnections(); }

    std::optional<std::string> header(const Json& entry, const std::string& name) const {
        auto found = entry["headers"].find(name);
        if (found == entry["headers"].end()) return std::nullopt;
        return found->get<std::string>();
    }
    // What the server saw, without the fault and control traffic.
    Json received() const { return server_.requests(); }
    // Makes an answer of the next request to `path` a 200 with `body`.
    void answerOnce(const std::string& path, const std::string& body, int status = 200) {
        server_.fault({{"path", path}, {"mode", "status"}, {"status", status}, {"body", body}, {"count", 1}});
    }

    test::TestHome home_;
    test::DevServer server_;
    API api_ = API::main();
};

// ---- what each operation sends ------------------------------------------------

TEST_F(EndpointsTest, EachOperationSendsItsRequest) {
    using Args = std::map<std::string, JSONValue>;
    const std::string car1 = kCar1, car2 = kCar2;
    Automation unsaved;
    unsaved.name = "Precondition";
    Automation saved = unsaved;
    saved.id = 7;

    struct Case {
        const char* name;
        std::function<void(const API&)> call;
        const char* method;
        std::string path;
        std::string query;
        std::optional<std::string> body;  // absent: no body and no Content-Type
    };
    const Case cases[] = {
        {"summary", [](const API& a) { fetchSummary(a); }, "GET", "/api/app/summary", "", {}},
        {"latest", [&](const API& a) { fetchLatest(a, car1); }, "GET", "/api/app/latest/" + car1, "", {}},
        {"battery", [&](const API& a) { fetchBattery(a, car1); }, "GET", "/api/app/battery/" + car1, "", {}},
        // An absent range goes out as 0.
        {"baseline", [&](const API& a) { setBatteryBaseline(a, car1, 75, std::nullopt); }, "POST",
         "/api/app/battery/" + car1, "", R"({"original_kwh":75,"original_range_mi":0})"},
        {"driving", [&](const API& a) { fetchDriving(a, car1); }, "GET", "/api/app/driving/" + car1, "", {}},
        {"extras", [&](const API& a) { fetchExtras(a, car2); }, "GET", "/api/app/extras/" + car2, "", {}},

        {"command without arguments", [&](const API& a) { sendCommand(a, car1, "door_lock", {}); }, "POST",
         "/api/app/command/" + car1 + "/door_lock", "", "{}"},
        // Arguments keep their JSON types: numbers stay numbers, switches stay booleans.
        {"command with arguments",
         [&](const API& a) {
             sendCommand(a, car1, "set_temps",
                         Args{{"driver_temp", JSONValue::number(21.5)},
                              {"on", JSONValue::boolean(true)},
                              {"percent", JSONValue::number(80)}});
         },
         "POST", "/api/app/command/" + car1 + "/set_temps", "", R"({"driver_temp":21.5,"on":true,"percent":80})"},
        {"commands", [](const API& a) { fetchCommands(a); }, "GET", "/api/app/commands", "", {}},
        {"wake", [&](const API& a) { wake(a, car2); }, "POST", "/api/app/wake/" + car2, "", {}},
        {"refresh", [](const API& a) { requestRefresh(a); }, "POST", "/api/app/refresh", "", {}},
        // "&", "+" and "=" cannot start another query item; "vin" is there even empty.
        {"search",
         [](const API& a) { search(a, "a&b+c=d e"); },
         "GET",
         "/api/app/search",
         "q=a%26b%2Bc%3Dd%20e&vin=",
         {}},
        {"search in a car",
         [&](const API& a) { search(a, "home", car1); },
         "GET",
         "/api/app/search",
         "q=home&vin=" + car1,
         {}},

        // Fractions are dropped toward zero; one page for this car.
        {"charges",
         [&](const API& a) { fetchCharges(a, car2, 12.9, 1797400000000.7); },
         "GET",
         "/api/app/charging",
         "from=12&to=1797400000000&vin=" + car2 + "&offset=0",
         {}},
        {"drives",
         [&](const API& a) { fetchDrives(a, car2, -3.7, 1797400000000); },
         "GET",
         "/api/app/drives",
         "from=-3&to=1797400000000&vin=" + car2 + "&offset=0",
         {}},
        {"events", [](const API& a) { fetchEvents(a, 25); }, "GET", "/api/app/events", "limit=25", {}},
        {"events page",
         [](const API& a) { fetchEventsPage(a, 10, 20, 1797000000000.5); },
         "GET",
         "/api/app/events",
         "from=1797000000000&limit=10&offset=20",
         {}},
        {"spark",
         [&](const API& a) {
             fetchSpark(a, car1, {"BatteryLevel", "InsideTemp"}, 720);
         },
         "GET",
         "/api/app/spark",
         "vin=" + car1 + "&fields=BatteryLevel,InsideTemp&hours=720",
         {}},

        {"drive with route",
         [](const API& a) { fetchDrive(a, 1204, true); },
         "GET",
         "/api/app/drive/1204",
         "route=1",
         {}},
        {"drive", [](const API& a) { fetchDrive(a, 1204, false); }, "GET", "/api/app/drive/1204", "", {}},
        {"merge",
         [](const API& a) {
             mergeDrives(a, {1202, 1203}, std::nullopt);
         },
         "POST", "/api/app/drives/merge", "", R"({"ids":[1202,1203]})"},
        {"merge with name",
         [](const API& a) {
             mergeDrives(a, {1202, 1203}, "Lake weekend");
         },
         "POST", "/api/app/drives/merge", "", R"({"ids":[1202,1203],"name":"Lake weekend"})"},
        {"trip name", [](const API& a) { renameTrip(a, 1202, ""); }, "POST", "/api/app/drives/trip-name", "",
         R"({"id":1202,"name":""})"},
        {"split", [](const API& a) { splitTrip(a, 1202); }, "POST", "/api/app/drives/split", "", R"({"id":1202})"},

        {"watch code", [](const API& a) { requestWatchCode(a); }, "POST", "/api/app/watchcode", "", "{}"},
        {"fleet status", [](const API& a) { refreshFleetStatus(a); }, "POST", "/api/app/extras/refresh", "",
         R"({"kinds":["fleet_status"]})"},
        {"deletion status",
         [](const API& a) { fetchAccountDeletionStatus(a); },
         "GET",
         "/api/app/account-deletion",
         "",
         {}},
        {"delete account", [](const API& a) { deleteAccount(a); }, "DELETE", "/api/app/account-deletion", "",
         R"({"confirm":"DELETE"})"},
        {"users", [](const API& a) { fetchUsers(a); }, "GET", "/api/admin/users", "", {}},
        {"usage", [](const API& a) { fetchUsage(a); }, "GET", "/api/admin/usage", "", {}},
        {"delete user", [](const API& a) { deleteUser(a, 3); }, "DELETE", "/api/admin/users/3", "", {}},
        {"dashboard car", [&](const API& a) { setDashboardCarShown(a, car1, true); }, "POST",
         "/api/admin/dashboard-cars", "", R"({"vin":")" + car1 + R"(","shown":true})"},
        {"grant", [&](const API& a) { grantAccess(a, car1, 2, "view"); }, "POST", "/api/admin/access", "",
         R"({"vin":")" + car1 + R"(","user_id":2,"level":"view"})"},
        {"revoke", [&](const API& a) { revokeAccess(a, car1, 2); }, "POST", "/api/admin/access", "",
         R"({"vin":")" + car1 + R"(","user_id":2,"revoke":true})"},

        {"new automation", [&](const API& a) { saveAutomation(a, unsaved); }, "POST", "/api/app/automations", "",
         R"({"name":"Precondition"})"},
        {"changed automation", [&](const API& a) { saveAutomation(a, saved); }, "POST", "/api/app/automations", "",
         R"({"id":7,"name":"Precondition"})"},
        {"delete automation", [](const API& a) { deleteAutomation(a, 7); }, "DELETE", "/api/app/automations/7", "", {}},
        {"run automation", [](const API& a) { runAutomation(a, 7); }, "POST", "/api/app/automations/7/run", "", {}},
        {"anti mold", [](const API& a) { fetchAntiMold(a); }, "GET", "/api/app/antimold", "", {}},
        {"anti mold settings",
         [&](const API& a) {
             updateAntiMold(a, car1, Args{{"minutes", JSONValue::number(25)}});
         },
         "POST", "/api/app/antimold/" + car1, "", R"({"minutes":25})"},
        {"anti mold start", [&](const API& a) { startAntiMold(a, car1); }, "POST",
         "/api/app/antimold/" + car1 + "/start", "", "{}"},
        {"anti mold stop", [&](const API& a) { stopAntiMold(a, car1); }, "POST", "/api/app/antimold/" + car1 + "/stop",
         "", "{}"},

        {"plan", [](const API& a) { setNotifyPlan(a, "essential"); }, "POST", "/api/app/notify/plan", "",
         R"({"plan":"essential"})"},
        {"snooze", [&](const API& a) { setNotifySnooze(a, car1, 1797400000000); }, "POST", "/api/app/notify/snooze", "",
         R"({"vin":")" + car1 + R"(","until":1797400000000})"},
        {"rules",
         [](const API& a) {
             saveNotifyRules(a,
                             Args{{"lowBattery", JSONValue::number(20)}, {"sentryAlert", JSONValue::boolean(false)}});
         },
         "POST", "/api/app/settings", "", R"({"notify_rules":{"lowBattery":20,"sentryAlert":false}})"},
        {"settings", [](const API& a) { fetchSettings(a); }, "GET", "/api/app/settings", "", {}},
        {"save settings",
         [](const API& a) {
             saveSettings(a, Args{{"theme", JSONValue::string("art")}});
         },
         "POST", "/api/app/settings", "", R"({"theme":"art"})"},
        {"auth", [](const API& a) { fetchAuthState(a); }, "GET", "/api/auth", "", {}},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server_.clearRequests();
        try {
            c.call(api_);
        } catch (const std::exception& error) {
            ADD_FAILURE() << "failed: " << error.what();
        }
        const Json seen = received();
        ASSERT_EQ(seen.size(), 1u) << seen.dump();
        const Json& request = seen[0];
        EXPECT_EQ(request["method"], c.method);
        EXPECT_EQ(request["path"], c.path);
        EXPECT_EQ(request["query"], c.query);
        if (c.body) {
            EXPECT_EQ(request["body"], *c.body);
            EXPECT_EQ(header(request, "Content-Type"), "application/json");
        } else {
            EXPECT_EQ(request["body"], "");
            EXPECT_FALSE(header(request, "Content-Type"));
        }
    }
}

TEST_F(EndpointsTest, DataCannotChangeThePath) {
    // Refused before anything is sent: a VIN or command that would reach another endpoint.
    const std::function<void()> calls[] = {
        [&] { fetchLatest(api_, "5YJ3E7EB2NF00/../x"); },
        [&] { fetchBattery(api_, "5YJ3E7EB2NF0000?1"); },
        [&] { sendCommand(api_, kCar1, "door_lock/../../wake", {}); },
        [&] { sendCommand(api_, "../admin/users/17", "door_lock", {}); },
        [&] { fetchDrives(api_, std::string("X&vin=") + kCar1, 0, 1); },
        [&] { search(api_, "q", std::string("?vin=1")); },
        [&] { setNotifySnooze(api_, "bad/vin", 1); },
        [&] { revokeAccess(api_, "", 2); },
    };
    for (const auto& call : calls) {
        try {
            call();
            ADD_FAILURE() << "sent";
        } catch (const APIError& error) {
            EXPECT_EQ(error.status(), 0);
        }
    }
    EXPECT_EQ(received().size(), 0u) << received().dump();

    // Free text is encoded, whatever it holds.
    fetchSpark(api_, kCar1, {"Battery,Level", "a&b"}, 1);
    EXPECT_EQ(received().back()["query"], std::string("vin=") + kCar1 + "&fields=Battery%2CLevel,a%26b&hours=1");
}

// ---- no copies ---------------------------------------------------------------------

TEST_F(EndpointsTest, CarCallsAloneWriteNoCopyNorPreference) {
    // The copies are the asking model's; the call only answers.
    const auto keysBefore = Store::shared().keys();
    fetchSummary(api_);
    fetchLatest(api_, kCar1);
    fetchBattery(api_, kCar1);
    fetchDriving(api_, kCar1);
    fetchExtras(api_, kCar1);
    EXPECT_FALSE(cachefiles::read("summary"));
    EXPECT_FALSE(cachefiles::read(std::string("battery.") + kCar1));
    EXPECT_FALSE(store::widgetReading(kCar1));
    EXPECT_FALSE(Store::batteryFetchedAt(kCar1));
    EXPECT_EQ(Store::shared().keys(), keysBefore);
}

// ---- paging ------------------------------------------------------------------------

TEST_F(EndpointsTest, PagesAreFollowedWhileTheOffsetGrows) {
    const auto drives = fetchDrives(api_, std::nullopt, 0, 1797400000000);
    const Json seen = received();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0]["query"], "from=0&to=1797400000000&offset=0");
    EXPECT_EQ(seen[1]["query"], "from=0&to=1797400000000&offset=3");
    EXPECT_EQ(seen[2]["query"], "from=0&to=1797400000000&offset=6");
    ASSERT_EQ(drives.size(), 8u);
    EXPECT_EQ(drives.front().id, 1204);
    EXPECT_EQ(drives.back().id, 1197);

    server_.clearRequests();
    EXPECT_EQ(fetchCharges(api_, std::nullopt, 0, 1797400000000).size(), 7u);
    EXPECT_EQ(received().size(), 3u);
}

TEST_F(EndpointsTest, PagingStopsOnARepeatedOrMissingOffset) {
    struct Case {
        const char* name;
        std::vector<std::string> pages;  // answered in this order
        std::vector<std::string> offsets;
        std::size_t rows;
    };
    const Case cases[] = {
        {"same offset again",
         {R"({"drives":[{"id":1}],"nextOffset":50})", R"({"drives":[{"id":2}],"nextOffset":50})"},
         {"0", "50"},
         2},
        {"smaller offset",
         {R"({"drives":[{"id":1}],"nextOffset":50})", R"({"drives":[{"id":2}],"nextOffset":10})"},
         {"0", "50"},
         2},
        {"no offset", {R"({"drives":[{"id":1}]})"}, {"0"}, 1},
        // A page without rows adds nothing, but the next one is still read.
        {"page without rows", {R"({"nextOffset":5})", R"({"drives":[{"id":2}]})"}, {"0", "5"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server_.clearRequests();
        // The newest fault answers first.
        for (auto page = c.pages.rbegin(); page != c.pages.rend(); ++page) answerOnce("/api/app/drives", *page);
        EXPECT_EQ(fetchDrives(api_, std::nullopt, 0, 1).size(), c.rows);
        const Json seen = received();
        ASSERT_EQ(seen.size(), c.offsets.size());
        for (std::size_t i = 0; i < c.offsets.size(); ++i)
            EXPECT_EQ(seen[i]["query"], "from=0&to=1&offset=" + c.offsets[i]);
        server_.clearFaults();
    }
}

// Drives page by page: each page is handed over, in order, before the next
// one is asked for (the drives page shows the first while the rest arrive).
TEST_F(EndpointsTest, DrivePagesAreHandedOverBeforeTheNextIsAsked) {
    server_.clearRequests();
    for (const char* page :
         {R"({"drives":[{"id":3}]})", R"({"nextOffset":2})", R"({"drives":[{"id":1},{"id":2}],"nextOffset":1})"})
        answerOnce("/api/app/drives", page);
    std::vector<std::pair<std::vector<std::int64_t>, std::size_t>> handed;  // ids, requests seen by then
    fetchDrivePages(api_, std::nullopt, 0, 1, [&](std::vector<Drive> rows) {
        std::vector<std::int64_t> ids;
        for (const Drive& drive : rows) ids.push_back(drive.id);
        handed.emplace_back(std::move(ids), received().size());
    });
    using Handed = std::vector<std::pair<std::vector<std::int64_t>, std::size_t>>;
    EXPECT_EQ(handed, (Handed{{{1, 2}, 1}, {{}, 2}, {{3}, 3}}));
}

TEST_F(EndpointsTest, AFailedPageDropsTheEarlierOnes) {
    server_.fault({{"path", "/api/app/charging"}, {"mode", "garbage"}, {"count", 1}});
    answerOnce("/api/app/charging", R"({"sessions":[{"id":"a"}],"nextOffset":1})");
    EXPECT_THROW(fetchCharges(api_, std::nullopt, 0, 1), DecodeError);
    EXPECT_EQ(received().size(), 2u);
}

TEST_F(EndpointsTest, CancellationStopsBeforeTheNextPage) {
    // The first page is slow; the task is cancelled while it is under way.
    server_.fault({{"path", "/api/app/drives"}, {"mode", "stall"}, {"ms", 400}, {"count", 1}});
    std::stop_source source;
    auto pending = std::async(std::launch::async, [&] {
        CancellationScope scope(source.get_token());
        return fetchDrives(api_, std::nullopt, 0, 1797400000000);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    source.request_stop();
    EXPECT_THROW(pending.get(), Cancelled);
    closePooledConnections();
    EXPECT_EQ(received().size(), 1u);

    // Already cancelled: not even the first page goes out.
    server_.clearRequests();
    std::stop_source stopped;
    stopped.request_stop();
    CancellationScope scope(stopped.get_token());
    EXPECT_THROW(fetchCharges(api_, std::nullopt, 0, 1), Cancelled);
    EXPECT_EQ(server_.requests().size(), 0u);
}

// ---- refusals -----------------------------------------------------------------------

TEST_F(EndpointsTest, OkFalseIsARefusalWithTheServersText) {
    const std::string refusal = R"({"ok":false,"error":"asleep","message":"The car is asleep."})";
    struct Case {
        std::string path;
        std::function<void(const API&)> call;
    };
    const std::string car = kCar1;
    const Case cases[] = {
        {"/api/app/command/" + car + "/door_unlock", [&](const API& a) { sendCommand(a, car, "door_unlock"); }},
        {"/api/app/wake/" + car, [&](const API& a) { wake(a, car); }},
        {"/api/app/refresh", [](const API& a) { requestRefresh(a); }},
        {"/api/app/battery/" + car, [&](const API& a) { setBatteryBaseline(a, car, 75, 310); }},
        {"/api/app/drives/merge",
         [](const API& a) {
             mergeDrives(a, {1, 2}, std::nullopt);
         }},
        {"/api/admin/users/7", [](const API& a) { deleteUser(a, 7); }},
        {"/api/admin/access", [&](const API& a) { grantAccess(a, car, 2, "control"); }},
        {"/api/app/automations/7/run", [](const API& a) { runAutomation(a, 7); }},
        {"/api/app/antimold/" + car + "/start", [&](const API& a) { startAntiMold(a, car); }},
        {"/api/app/notify/plan", [](const API& a) { setNotifyPlan(a, "essential"); }},
        {"/api/app/settings",
         [](const API& a) {
             saveSettings(a, {{"theme", JSONValue::string("art")}});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        answerOnce(c.path, refusal);
        try {
            c.call(api_);
            ADD_FAILURE() << "a refusal read as success";
        } catch (const APIError& error) {
            EXPECT_EQ(error.errorDescription(), "The car is asleep.");
        }
    }

    // A command with nothing to do is a success the caller can tell apart.
    EXPECT_EQ(sendCommand(api_, kCar1, "door_lock").already, true);
    // A command the server does not know comes back with its text.
    try {
        sendCommand(api_, kCar1, "warp_drive");
        ADD_FAILURE();
    } catch (const APIError& error) {
        EXPECT_EQ(error.errorDescription(), "This server has no command named warp_drive.");
    }
}

TEST_F(EndpointsTest, AccountDeletionNeedsTheServersConfirmation) {
    answerOnce("/api/app/account-deletion", R"({"ok":true,"deleted":false,"deleted_at":0})");
    try {
        deleteAccount(api_);
        ADD_FAILURE();
    } catch (const APIError& error) {
        EXPECT_EQ(error, APIError::http(502, "The server did not confirm account deletion. Please try again."));
    }
    EXPECT_NO_THROW(deleteAccount(api_));
}

// The settings page counts an answer that says "ok": false as a failure.
TEST_F(EndpointsTest, WatchCodeAndKeyCheckRefusedWithOkFalseFail) {
    answerOnce("/api/app/watchcode", R"({"ok":false,"message":"Pairing is off.","code":"123456"})");
    try {
        requestWatchCode(api_);
        ADD_FAILURE();
    } catch (const APIError& error) {
        EXPECT_EQ(error.errorDescription(), "Pairing is off.");
    }
    answerOnce("/api/app/extras/refresh", R"({"ok":false})");
    EXPECT_THROW(refreshFleetStatus(api_), APIError);
}

TEST_F(EndpointsTest, AbsentListsReadEmpty) {
    answerOnce("/api/app/commands", "{}");
    EXPECT_TRUE(fetchCommands(api_).empty());
    answerOnce("/api/admin/users", "{}");
    EXPECT_TRUE(fetchUsers(api_).empty());
    answerOnce("/api/app/antimold", "{}");
    EXPECT_TRUE(fetchAntiMold(api_).empty());
    answerOnce("/api/app/events", "{}");
    EXPECT_TRUE(fetchEvents(api_, 5).empty());
    answerOnce("/api/app/account-deletion", "{}");
    EXPECT_FALSE(fetchAccountDeletionStatus(api_));
    answerOnce("/api/app/spark", R"({"series":{"BatteryLevel":[{"t":1,"v":null},{"t":2,"v":80}]}})");
    const auto series = fetchSpark(api_, kCar1, {"BatteryLevel"}, 1);
    ASSERT_EQ(series.at("BatteryLevel").size(), 2u);
    EXPECT_FALSE(series.at("BatteryLevel")[0].v);  // a gap stays in its series
    answerOnce("/api/app/spark", "{}");
    EXPECT_TRUE(fetchSpark(api_, kCar1, {"BatteryLevel"}, 1).empty());
    // A watch code without its code does not read.
    answerOnce("/api/app/watchcode", R"({"expires_in":300})");
    EXPECT_THROW(requestWatchCode(api_), DecodeError);
}

// ---- notification answers ---------------------------------------------------------------
// The client returns what the server answered and keeps nothing of it: the
// mirrors for the alert gate are the caller's (the app's account settings).

TEST_F(EndpointsTest, PlanAnswersItsRulesAndWritesNoPreference) {
    Store::shared().set("notifyDisabledRules", Json({"x"}));
    answerOnce("/api/app/notify/plan",
               R"({"notify_rules":{"a":true,"b":0,"c":2,"d":"on","e":false,"f":null,"g":-1},"plan":"quiet"})");
    auto result = setNotifyPlan(api_, "essential");
    EXPECT_EQ(result.plan, "quiet");
    EXPECT_EQ(result.rules.size(), 7u);
    EXPECT_EQ(rulesOff(result.rules), (std::vector<std::string>{"b", "d", "e", "f", "g"}));

    // Without rules or plan: none, and the plan sent is in force.
    answerOnce("/api/app/notify/plan", "{}");
    result = setNotifyPlan(api_, "essential");
    EXPECT_EQ(result.plan, "essential");
    EXPECT_TRUE(result.rules.empty());

    answerOnce("/api/app/notify/plan", "", 500);
    EXPECT_THROW(setNotifyPlan(api_, "essential"), APIError);
    EXPECT_EQ(Store::shared().value("notifyDisabledRules"), Json({"x"}));
}

TEST_F(EndpointsTest, SnoozeAndRulesAnswerTheServersStateAndWriteNoPreference) {
    auto snooze = setNotifySnooze(api_, kCar1, 1797400000000);
    EXPECT_EQ(snooze.at(kCar1), 1797400000000.0);
    answerOnce("/api/app/notify/snooze", "{}");
    EXPECT_TRUE(setNotifySnooze(api_, kCar1, 1).empty());

    answerOnce("/api/app/settings", R"({"notify_rules":{"lowBattery":20,"sentryAlert":false}})");
    const auto settings = saveNotifyRules(api_, {{"sentryAlert", JSONValue::boolean(false)}});
    EXPECT_EQ(settings.disabledRules(), (std::vector<std::string>{"automationRan", "sentryAlert"}));
    EXPECT_FALSE(Store::shared().contains("notifySnooze"));
    EXPECT_FALSE(Store::shared().contains("notifyDisabledRules"));
}

// The local server dates its sample cars from its own start: they read live,
// at the distances the samples keep, and the same question gets the same answer.
TEST_F(EndpointsTest, TheSampleCarsAreDatedFromTheServersStart) {
    using namespace std::chrono;
    const auto askedMs = double(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
    const Latest latest = fetchLatest(api_, kCar1);
    ASSERT_TRUE(latest.data && latest.state);
    double newest = 0;
    for (const auto& [name, entry] : *latest.data) newest = std::max(newest, entry.ts.value_or(0));
    EXPECT_LE(newest, askedMs);
    EXPECT_GT(newest, askedMs - 60'000);
    EXPECT_EQ(newest - latest.data->at("ChargeLimitSoc").ts.value_or(0), 595'000);  // the limit set ten minutes before
    EXPECT_EQ(fetchLatest(api_, kCar1).data->at("BatteryLevel").ts, latest.data->at("BatteryLevel").ts);

    const DrivingInfo driving = fetchDriving(api_, kCar1);
    ASSERT_TRUE(driving.lastReadAt && driving.drive && driving.drive->startedAt);
    EXPECT_GT(*driving.lastReadAt, askedMs - 60'000);
    EXPECT_EQ(*driving.lastReadAt - *driving.drive->startedAt, 360'000);  // a drive 6 minutes old
}

// The local server keeps what the settings' car cards save, so a reload shows it.
TEST_F(EndpointsTest, AntiMoldAndBaselinesAreKeptUntilAReset) {
    const auto changed = updateAntiMold(api_, kCar1, {{"mode", JSONValue::string("warm")}});
    EXPECT_EQ(changed.mode, "warm");
    startAntiMold(api_, kCar1);
    const auto cars = fetchAntiMold(api_);
    ASSERT_FALSE(cars.empty());
    EXPECT_EQ(cars[0].mode, "warm");
    EXPECT_EQ(cars[0].running, true);
    EXPECT_THROW(updateAntiMold(api_, kCar1, {{"mode", JSONValue::string("hot")}}), APIError);

    setBatteryBaseline(api_, kCar1, 77.5, std::nullopt);
    EXPECT_EQ(fetchBattery(api_, kCar1).originalKwh, 77.5);
}

// A server whose offsets grow for ever: the client gives up after its page cap.
TEST(EndpointPaging, EndlessPagesEndAtTheCap) {
    test::TestHome home;
    httplib::Server server;
    server.set_tcp_nodelay(true);
    std::atomic<int> pages = 0;
    server.Get("/api/app/drives", [&](const httplib::Request& request, httplib::Response& response) {
        ++pages;
        const auto offset = std::stoll(request.get_param_value("offset"));
        response.set_content(dumpJson(Json{{"drives", Json::array()}, {"nextOffset", offset + 1}}), "application/json");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Store::setServerURL("http://127.0.0.1:" + std::to_string(port));

    try {
        fetchDrives(API::main(), std::nullopt, 0, 1);
        ADD_FAILURE() << "no end";
    } catch (const APIError& error) {
        EXPECT_EQ(error.errorDescription(), "The server sent more pages than expected.");
    }
    EXPECT_EQ(pages.load(), kMaxHistoryPages);
    closePooledConnections();
    server.stop();
    thread.join();
}

}  // namespace
}  // namespace qv
