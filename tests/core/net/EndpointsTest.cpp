// The endpoint operations against a real quorvel-devserver: the request each
// one sends, what it reads back, the copies it leaves in the shared suite,
// paging, and answers that refuse.

#include "core/cache/ResponseCache.h"
#include "core/net/API.h"
#include "core/net/APIError.h"
#include "core/net/Cancellation.h"
#include "core/store/Store.h"
#include "core/store/WidgetBookkeeping.h"
#include "support/DevServer.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <functional>

namespace qv {
namespace {

constexpr const char* kCar1 = "5YJ3E7EB2NF000001";
constexpr const char* kCar2 = "7SAYGDEE9PF000002";

class EndpointsTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto user = api_.login(*Url::parse(server_.url()), server_.email(), server_.password());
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
        {"summary", [](const API& a) { a.fetchSummary(); }, "GET", "/api/app/summary", "", {}},
        {"latest", [&](const API& a) { a.fetchLatest(car1); }, "GET", "/api/app/latest/" + car1, "", {}},
        {"battery", [&](const API& a) { a.fetchBattery(car1); }, "GET", "/api/app/battery/" + car1, "", {}},
        // An absent range goes out as 0.
        {"baseline", [&](const API& a) { a.setBatteryBaseline(car1, 75, std::nullopt); }, "POST",
         "/api/app/battery/" + car1, "", R"({"original_kwh":75,"original_range_mi":0})"},
        {"driving", [&](const API& a) { a.fetchDriving(car1); }, "GET", "/api/app/driving/" + car1, "", {}},
        {"extras", [&](const API& a) { a.fetchExtras(car2); }, "GET", "/api/app/extras/" + car2, "", {}},

        {"command without arguments", [&](const API& a) { a.sendCommand(car1, "door_lock", {}); }, "POST",
         "/api/app/command/" + car1 + "/door_lock", "", "{}"},
        // Arguments keep their JSON types: numbers stay numbers, switches stay booleans.
        {"command with arguments",
         [&](const API& a) {
             a.sendCommand(car1, "set_temps",
                           Args{{"driver_temp", JSONValue::number(21.5)}, {"on", JSONValue::boolean(true)},
                                {"percent", JSONValue::number(80)}});
         },
         "POST", "/api/app/command/" + car1 + "/set_temps", "", R"({"driver_temp":21.5,"on":true,"percent":80})"},
        {"commands", [](const API& a) { a.fetchCommands(); }, "GET", "/api/app/commands", "", {}},
        {"wake", [&](const API& a) { a.wake(car2); }, "POST", "/api/app/wake/" + car2, "", {}},
        {"refresh", [](const API& a) { a.requestRefresh(); }, "POST", "/api/app/refresh", "", {}},
        // "&", "+" and "=" cannot start another query item; "vin" is there even empty.
        {"search", [](const API& a) { a.search("a&b+c=d e"); }, "GET", "/api/app/search", "q=a%26b%2Bc%3Dd%20e&vin=",
         {}},
        {"search in a car", [&](const API& a) { a.search("home", car1); }, "GET", "/api/app/search",
         "q=home&vin=" + car1, {}},

        // Fractions are dropped toward zero; one page for this car.
        {"charges", [&](const API& a) { a.fetchCharges(car2, 12.9, 1797400000000.7); }, "GET", "/api/app/charging",
         "from=12&to=1797400000000&vin=" + car2 + "&offset=0", {}},
        {"drives", [&](const API& a) { a.fetchDrives(car2, -3.7, 1797400000000); }, "GET", "/api/app/drives",
         "from=-3&to=1797400000000&vin=" + car2 + "&offset=0", {}},
        {"events", [](const API& a) { a.fetchEvents(25); }, "GET", "/api/app/events", "limit=25", {}},
        {"events page", [](const API& a) { a.fetchEventsPage(10, 20, 1797000000000.5); }, "GET", "/api/app/events",
         "from=1797000000000&limit=10&offset=20", {}},
        {"spark", [&](const API& a) { a.fetchSpark(car1, {"BatteryLevel", "InsideTemp"}, 720); }, "GET",
         "/api/app/spark", "vin=" + car1 + "&fields=BatteryLevel,InsideTemp&hours=720", {}},

        {"drive with route", [](const API& a) { a.fetchDrive(1204, true); }, "GET", "/api/app/drive/1204", "route=1", {}},
        {"drive", [](const API& a) { a.fetchDrive(1204, false); }, "GET", "/api/app/drive/1204", "", {}},
        {"merge", [](const API& a) { a.mergeDrives({1202, 1203}, std::nullopt); }, "POST", "/api/app/drives/merge", "",
         R"({"ids":[1202,1203]})"},
        {"merge with name", [](const API& a) { a.mergeDrives({1202, 1203}, "Lake weekend"); }, "POST",
         "/api/app/drives/merge", "", R"({"ids":[1202,1203],"name":"Lake weekend"})"},
        {"trip name", [](const API& a) { a.renameTrip(1202, ""); }, "POST", "/api/app/drives/trip-name", "",
         R"({"id":1202,"name":""})"},
        {"split", [](const API& a) { a.splitTrip(1202); }, "POST", "/api/app/drives/split", "", R"({"id":1202})"},

        {"watch code", [](const API& a) { a.requestWatchCode(); }, "POST", "/api/app/watchcode", "", "{}"},
        {"deletion status", [](const API& a) { a.fetchAccountDeletionStatus(); }, "GET", "/api/app/account-deletion",
         "", {}},
        {"delete account", [](const API& a) { a.deleteAccount(); }, "DELETE", "/api/app/account-deletion", "",
         R"({"confirm":"DELETE"})"},
        {"users", [](const API& a) { a.fetchUsers(); }, "GET", "/api/admin/users", "", {}},
        {"usage", [](const API& a) { a.fetchUsage(); }, "GET", "/api/admin/usage", "", {}},
        {"delete user", [](const API& a) { a.deleteUser(7); }, "DELETE", "/api/admin/users/7", "", {}},
        {"dashboard car", [&](const API& a) { a.setDashboardCarShown(car1, true); }, "POST", "/api/admin/dashboard-cars",
         "", R"({"vin":")" + car1 + R"(","shown":true})"},
        {"grant", [&](const API& a) { a.grantAccess(car1, 2, "view"); }, "POST", "/api/admin/access", "",
         R"({"vin":")" + car1 + R"(","user_id":2,"level":"view"})"},
        {"revoke", [&](const API& a) { a.revokeAccess(car1, 2); }, "POST", "/api/admin/access", "",
         R"({"vin":")" + car1 + R"(","user_id":2,"revoke":true})"},

        {"new automation", [&](const API& a) { a.saveAutomation(unsaved); }, "POST", "/api/app/automations", "",
         R"({"name":"Precondition"})"},
        {"changed automation", [&](const API& a) { a.saveAutomation(saved); }, "POST", "/api/app/automations", "",
         R"({"id":7,"name":"Precondition"})"},
        {"delete automation", [](const API& a) { a.deleteAutomation(7); }, "DELETE", "/api/app/automations/7", "", {}},
        {"run automation", [](const API& a) { a.runAutomation(7); }, "POST", "/api/app/automations/7/run", "", {}},
        {"anti mold", [](const API& a) { a.fetchAntiMold(); }, "GET", "/api/app/antimold", "", {}},
        {"anti mold settings", [&](const API& a) { a.updateAntiMold(car1, Args{{"minutes", JSONValue::number(25)}}); },
         "POST", "/api/app/antimold/" + car1, "", R"({"minutes":25})"},
        {"anti mold start", [&](const API& a) { a.startAntiMold(car1); }, "POST", "/api/app/antimold/" + car1 + "/start",
         "", "{}"},
        {"anti mold stop", [&](const API& a) { a.stopAntiMold(car1); }, "POST", "/api/app/antimold/" + car1 + "/stop", "",
         "{}"},

        {"plan", [](const API& a) { a.setNotifyPlan("essential"); }, "POST", "/api/app/notify/plan", "",
         R"({"plan":"essential"})"},
        {"snooze", [&](const API& a) { a.setNotifySnooze(car1, 1797400000000); }, "POST", "/api/app/notify/snooze", "",
         R"({"vin":")" + car1 + R"(","until":1797400000000})"},
        {"rules",
         [](const API& a) {
             a.saveNotifyRules(Args{{"lowBattery", JSONValue::number(20)}, {"sentryAlert", JSONValue::boolean(false)}});
         },
         "POST", "/api/app/settings", "", R"({"notify_rules":{"lowBattery":20,"sentryAlert":false}})"},
        {"settings", [](const API& a) { a.fetchSettings(); }, "GET", "/api/app/settings", "", {}},
        {"save settings", [](const API& a) { a.saveSettings(Args{{"theme", JSONValue::string("art")}}); }, "POST",
         "/api/app/settings", "", R"({"theme":"art"})"},
        {"auth", [](const API& a) { a.fetchAuthState(); }, "GET", "/api/auth", "", {}},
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
        [&] { api_.fetchLatest("5YJ3E7EB2NF00/../x"); },
        [&] { api_.fetchBattery("5YJ3E7EB2NF0000?1"); },
        [&] { api_.sendCommand(kCar1, "door_lock/../../wake", {}); },
        [&] { api_.sendCommand("../admin/users/17", "door_lock", {}); },
        [&] { api_.fetchDrives(std::string("X&vin=") + kCar1, 0, 1); },
        [&] { api_.search("q", std::string("?vin=1")); },
        [&] { api_.setNotifySnooze("bad/vin", 1); },
        [&] { api_.revokeAccess("", 2); },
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
    api_.fetchSpark(kCar1, {"Battery,Level", "a&b"}, 1);
    EXPECT_EQ(received().back()["query"], std::string("vin=") + kCar1 + "&fields=Battery%2CLevel,a%26b&hours=1");
}

}  // namespace
}  // namespace qv
