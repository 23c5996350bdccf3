// The intents against the local server: the summary from the server or the
// caches, which car a request means, the place where it stands, the loader's
// parallel reads, and the command runner's refusals, sends and failures, as
// the server saw them.

#include <gtest/gtest.h>

#include <fstream>

#include "app/model/AppModel.h"
#include "app/model/CachedCarState.h"
#include "app/services/intents/CarResolution.h"
#include "app/services/intents/IntentLoader.h"
#include "app/services/intents/Intents.h"
#include "core/http/HttpTransport.h"
#include "core/model/OnDemandReader.h"
#include "core/net/API.h"
#include "core/net/SessionCalls.h"
#include "core/store/CacheFiles.h"
#include "core/store/Preferences.h"
#include "core/store/Store.h"
#include "core/url/Url.h"
#include "support/DevServerProcess.h"
#include "support/TestHome.h"

namespace qv::app::intents {
namespace intent_runner_test {

constexpr const char* kNova = "5YJ3E7EB2NF000001";
constexpr const char* kComet = "7SAYGDEE9PF000002";

Json sampleSummary() {
    std::ifstream file(QUORVEL_FIXTURES "/server/summary.json");
    return Json::parse(file);
}

Vehicle vehicle(const std::string& vin, std::optional<std::string> name) {
    Vehicle out;
    out.vin = vin;
    out.name.wrappedValue = std::move(name);
    return out;
}

class IntentRunnerTest : public ::testing::Test {
protected:
    void SetUp() override { Store::setServerURL(server_.url()); }
    void TearDown() override { closePooledConnections(); }

    void signIn() {
        ASSERT_TRUE(login(API::main(), *Url::parse(server_.url()), server_.email(), server_.password()));
        server_.clearRequests();
    }
    // The summary the server answers from now on, changed by `edit`.
    template <class Edit>
    void serveSummary(Edit edit) {
        Json summary = sampleSummary();
        edit(summary);
        server_.fault(
            Json{{"path", "/api/app/summary"}, {"mode", "status"}, {"status", 200}, {"body", summary.dump()}});
    }
    std::vector<std::string> requested(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& entry : server_.requests()) {
            const std::string path = entry["path"].get<std::string>();
            if (path.starts_with(prefix)) out.push_back(entry["method"].get<std::string>() + " " + path);
        }
        return out;
    }
    std::string sentenceOf(const IntentRequest& request, const Confirm& confirm = {}) {
        try {
            return performIntent(request, confirm).said;
        } catch (const IntentError& error) {
            return "error: " + error.message();
        }
    }

    qv::test::TestHome home_;
    qv::test::DevServer server_;
};

TEST_F(IntentRunnerTest, ResolutionByVinThenNameThenSelectionThenTheOnlyCar) {
    const std::vector<Vehicle> two = {vehicle(kNova, "Nova"), vehicle(kComet, std::nullopt)};
    EXPECT_EQ(resolveIntentVehicle(CarEntity{kNova, "Old name"}, two).vin, kNova) << "a renamed car by its VIN";
    EXPECT_EQ(resolveIntentVehicle(CarEntity{"x", "nova"}, two).vin, kNova) << "by name in any case";
    EXPECT_EQ(resolveIntentVehicle(CarEntity{"x", kComet}, two).vin, kComet) << "a car without a name by its VIN";
    try {
        resolveIntentVehicle(CarEntity{"x", "Blue"}, two);
        ADD_FAILURE();
    } catch (const IntentError& error) {
        EXPECT_EQ(error.message(), "Blue isn't on your Quorvel account.") << "never on it: not \"any more\"";
    }
    try {
        resolveIntentVehicle(CarEntity{"x", "Nova"}, {});
        ADD_FAILURE();
    } catch (const IntentError& error) {
        EXPECT_EQ(error.message(), "There are no cars on your Quorvel account yet.") << "before any name is looked at";
    }
    // Nothing named: the selected car, else the only one, else the question.
    EXPECT_THROW(resolveIntentVehicle(std::nullopt, two), WhichCar);
    EXPECT_THROW(resolveIntentVehicle(CarEntity{kSignedOutId, kSignedOutName}, two), WhichCar)
        << "the placeholder names no car";
    EXPECT_EQ(resolveIntentVehicle(std::nullopt, {two[1]}).vin, kComet);
    prefs::set(prefs::selectedVIN, std::optional<std::string>("STALE"));
    EXPECT_THROW(resolveIntentVehicle(std::nullopt, two), WhichCar) << "a stale selection";
    prefs::set(prefs::selectedVIN, std::optional<std::string>(kComet));
    EXPECT_EQ(resolveIntentVehicle(std::nullopt, two).vin, kComet);
}

TEST_F(IntentRunnerTest, PlaceNameNearestPlaceThenTheLastDriveUnder300Metres) {
    IntentCar car;
    car.vehicle = vehicle(kNova, "Nova");
    car.vehicle.location = VehicleLocation{48.0, 11.0, std::nullopt, std::nullopt};
    const double metre = 1.0 / 111'194.93;  // degrees of latitude per metre on the sphere used
    const auto place = [&](double metres, std::optional<double> radius, std::optional<std::string> name) {
        Place out;
        out.lat = 48.0 + metres * metre;
        out.lon = 11.0;
        out.radius = radius;
        out.name = std::move(name);
        return out;
    };
    EXPECT_EQ(intentPlaceName(car, {place(45, 20, "Small")}, {}), "Small") << "a small radius widens to 50 m";
    EXPECT_EQ(intentPlaceName(car, {place(149.9, std::nullopt, "Wide")}, {}), "Wide");
    EXPECT_EQ(intentPlaceName(car, {place(150.5, std::nullopt, "Wide")}, {}), std::nullopt);
    EXPECT_EQ(intentPlaceName(car, {place(40, 100, "Far"), place(30, 100, "Near")}, {}), "Near");
    EXPECT_EQ(intentPlaceName(car, {place(30, 100, "First"), place(30, 100, "Second")}, {}), "First");

    Drive drive;
    drive.ended_at = 10;
    drive.end_lat = 48.0 + 299 * metre;
    drive.end_lon = 11.0;
    drive.end_place = "Office";
    EXPECT_EQ(intentPlaceName(car, {place(30, 100, "")}, {drive}), "Office") << "an empty name falls to the drives";
    drive.end_lat = 48.0 + 300.001 * metre;
    EXPECT_EQ(intentPlaceName(car, {}, {drive}), std::nullopt) << "300 m is too far";
    car.vehicle.status = "driving";
    EXPECT_EQ(intentPlaceName(car, {place(10, 100, "Home")}, {}), std::nullopt) << "a driving car stands nowhere";
}

TEST_F(IntentRunnerTest, SummaryFromTheServerFirstAndTheCacheWhenItFails) {
    try {
        loadIntentSummary(false);
        ADD_FAILURE();
    } catch (const IntentError& error) {
        EXPECT_EQ(error.message(), "Open Quorvel and sign in first.");
    }
    signIn();
    const LoadedSummary fetched = loadIntentSummary(false);
    EXPECT_TRUE(fetched.reachedServer);
    EXPECT_TRUE(readCachedSummary("summary").has_value()) << "kept for the next run";
    EXPECT_FALSE(loadIntentSummary(true).reachedServer) << "the cache lists cars: no request";
    EXPECT_EQ(requested("/api/app/summary").size(), 1u);

    server_.fault(Json{{"path", "/api/app/summary"}, {"mode", "drop"}});
    EXPECT_FALSE(loadIntentSummary(false).reachedServer) << "unreachable: the cached summary";
    server_.clearFaults();
    server_.fault(Json{
        {"path", "/api/app/summary"}, {"mode", "status"}, {"status", 401}, {"body", R"({"error":"unauthorized"})"}});
    EXPECT_THROW(loadIntentSummary(false), IntentError) << "signed out, even with a cache";
}

TEST_F(IntentRunnerTest, StatusAnswersLoadTheReadingPlacesAndDrivesTogether) {
    signIn();
    const IntentCar status = loadIntentCar(CarEntity{kNova, "Nova"}, true);
    EXPECT_TRUE(status.reachedServer);
    EXPECT_TRUE(status.latest.has_value());
    EXPECT_EQ(requested("/api/app/places").size(), 1u);
    EXPECT_EQ(requested("/api/app/drives").size(), 1u);
    server_.clearRequests();

    server_.fault(Json{{"path", std::string("/api/app/latest/") + kNova}, {"mode", "status"}, {"status", 503}});
    const IntentCar locks = loadIntentCar(CarEntity{kNova, "Nova"}, false);
    EXPECT_FALSE(locks.reachedServer) << "the reading came from the widgets' store";
    EXPECT_TRUE(locks.latest.has_value());
    EXPECT_TRUE(requested("/api/app/places").empty());
    EXPECT_TRUE(requested("/api/app/drives").empty());
}

TEST_F(IntentRunnerTest, RefusalsInOrderAndNothingIsSent) {
    signIn();
    struct Case {
        const char* why;
        std::function<void(Json&)> edit;
        std::string said;
    };
    const auto nova = [](Json& summary) -> Json& { return summary["vehicles"][0]; };
    const Case cases[] = {
        {"demo member",
         [](Json& s) {
             s["settings"]["user"] = Json{{"demo", true}};
         },
         "The demo car can't be controlled."},
        {"demo before view-only",
         [&](Json& s) {
             s["settings"]["user"] = Json{{"demo", true}};
             nova(s)["can_control"] = false;
         },
         "The demo car can't be controlled."},
        {"view-only",
         [&](Json& s) {
             nova(s)["can_control"] = false;
             s["settings"]["is_admin"] = false;
         },
         "This car is shared with you as view-only."},
        {"no Tesla link", [](Json& s) { s["tesla"].erase("connected"); },
         "Connect your Tesla account in Quorvel first."},
        {"no command scope",
         [](Json& s) {
             s["tesla"]["scopes"] = Json::array({"openid", "VEHICLE_CMDS"});
         },
         "Your Tesla sign-in didn't allow car controls. Reconnect Tesla in Quorvel's settings."},
    };
    IntentRequest lock;
    lock.kind = IntentKind::lockCar;
    lock.car = CarEntity{kNova, "Nova"};
    for (const auto& c : cases) {
        writeCache("summary", "");  // each case reads the server's summary
        server_.clearFaults();
        serveSummary(c.edit);
        EXPECT_EQ(sentenceOf(lock), "error: " + c.said) << c.why;
    }
    EXPECT_TRUE(requested("/api/app/command").empty());

    // An administrator commands a view-only car.
    server_.clearFaults();
    writeCache("summary", "");
    serveSummary([&](Json& s) {
        nova(s)["can_control"] = false;
        s["settings"]["is_admin"] = true;
    });
    EXPECT_EQ(sentenceOf(lock), "Nova was already locked.");

    // The stored demo flag refuses whatever the server says.
    prefs::set(prefs::isDemo, true);
    EXPECT_EQ(sentenceOf(lock), "error: The demo car can't be controlled.");
}

TEST_F(IntentRunnerTest, CommandsSendOnceAndARefusedAnswerIsAFailure) {
    signIn();
    IntentRequest request;
    request.car = CarEntity{"whatever", "comet"};
    request.kind = IntentKind::carSignal;
    EXPECT_EQ(sentenceOf(request), "Flashed Comet's lights.") << "a fresh request flashes";
    EXPECT_EQ(requested("/api/app/command"),
              std::vector<std::string>{std::string("POST /api/app/command/") + kComet + "/flash_lights"});
    EXPECT_TRUE(cachefiles::read("widget.refresh." + std::string(kComet)).has_value()) << "the widgets stamped";

    server_.clearRequests();
    server_.fault(Json{{"path", "/api/app/command/*"},
                       {"mode", "status"},
                       {"status", 200},
                       {"body", R"({"ok":false,"error":"vehicle_offline","message":"Car is offline"})"}});
    request.kind = IntentKind::lockCar;
    cachefiles::remove("widget.refresh." + std::string(kComet));
    EXPECT_EQ(sentenceOf(request), "error: Couldn't lock Comet: Car is offline.");
    EXPECT_FALSE(cachefiles::read("widget.refresh." + std::string(kComet)).has_value()) << "a refusal stamps nothing";

    // Asking first: a no sends nothing.
    server_.clearRequests();
    server_.clearFaults();
    request.kind = IntentKind::unlockCar;
    std::string asked;
    EXPECT_EQ(sentenceOf(request,
                         [&](const Confirmation& c) {
                             asked = c.question;
                             return false;
                         }),
              "error: Okay \u2014 Comet stays locked.");
    EXPECT_EQ(asked, "Unlock Comet?");
    EXPECT_TRUE(requested("/api/app/command").empty());

    server_.clearRequests();
    request.kind = IntentKind::setChargeLimit;
    request.percent = 49;
    EXPECT_EQ(sentenceOf(request), "error: The limit goes from 50 to 100 percent. What limit?");
    EXPECT_TRUE(requested("/api/app/summary").empty()) << "asked before the car is looked for";
}

// A bare number is read in the unit the member's settings show, else in the
// other one when only that fits, and the answer says which unit it took.
TEST_F(IntentRunnerTest, ClimateReadsABareTemperatureInTheMembersUnitAndSaysWhich) {
    signIn();
    struct Case {
        const char* unit;  // the server's "units_temp"
        double value;
        std::optional<double> sent;  // absent: refused, nothing sent
        std::string said;
    };
    const Case cases[] = {
        {"C", 21, 21.0, "Climate is on \u2014 Nova will be at 21 degrees Celsius soon."},
        {"C", 22.26, 22.3, "Climate is on \u2014 Nova will be at 22.3 degrees Celsius soon."},
        {"C", 70, 21.1, "Climate is on \u2014 Nova will be at 21.1 degrees Celsius soon (70 read as Fahrenheit)."},
        {"C", 35, std::nullopt, "error: Pick a temperature between 15 and 28 degrees."},
        {"F", 70, 21.1, "Climate is on \u2014 Nova will be at 70 degrees Fahrenheit soon."},
        {"F", 21, 21.0, "Climate is on \u2014 Nova will be at 70 degrees Fahrenheit soon (21 read as Celsius)."},
        {"F", 90, std::nullopt, "error: Pick a temperature between 59 and 82 degrees."},
    };
    IntentRequest climate;
    climate.kind = IntentKind::climate;
    climate.car = CarEntity{kNova, "Nova"};
    const std::string setTemps = std::string("/api/app/command/") + kNova + "/set_temps";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.unit) + " " + std::to_string(c.value));
        // Commands read the cached summary first: the member's unit is set there.
        Json summary = sampleSummary();
        summary["settings"]["units_temp"] = c.unit;
        writeCache("summary", summary.dump());
        server_.clearRequests();
        climate.temperature = c.value;
        EXPECT_EQ(sentenceOf(climate), c.said);
        const auto sets = server_.requestsTo(setTemps);
        if (!c.sent) {
            EXPECT_TRUE(requested("/api/app/command").empty()) << "the climate stays off";
            continue;
        }
        ASSERT_EQ(sets.size(), 1u);
        const Json body = Json::parse(sets[0]["body"].get<std::string>());
        EXPECT_EQ(body["driver_temp"], *c.sent);
        EXPECT_EQ(body["passenger_temp"], *c.sent);
    }
}

// A request that names no car means the car the application shows: the
// first one while the member has picked none, else the pick, for the status
// answers and the commands alike.
TEST_F(IntentRunnerTest, NothingNamedMeansTheCarTheApplicationShows) {
    signIn();
    AppModel app;
    app.setSummary(decode<Summary>(sampleSummary().dump()));
    ASSERT_EQ(app.selectedCar()->vin, kNova) << "nobody picked it";
    const auto answerFor = [&](IntentKind kind) {
        try {
            return performIntent({.kind = kind}, {}).said;
        } catch (const WhichCar&) {
            return std::string("asked: Which car?");
        }
    };
    EXPECT_TRUE(answerFor(IntentKind::lockStatus).starts_with("Nova ")) << answerFor(IntentKind::lockStatus);
    EXPECT_EQ(answerFor(IntentKind::lockCar), "Nova was already locked.");

    ASSERT_TRUE(app.selectCar(kComet));
    EXPECT_TRUE(answerFor(IntentKind::lockStatus).starts_with("Comet ")) << answerFor(IntentKind::lockStatus);
    EXPECT_NE(answerFor(IntentKind::lockCar).find("Comet"), std::string::npos);
    EXPECT_EQ(server_.requestsTo(std::string("/api/app/command/") + kComet + "/door_lock").size(), 1u);
}

TEST_F(IntentRunnerTest, TheCarListOffersThePlaceholderOnlyWhileNobodyIsSignedIn) {
    EXPECT_EQ(loadIntentCars(), (std::vector<CarEntity>{{kSignedOutId, kSignedOutName}}));
    EXPECT_EQ(defaultIntentCar(), std::nullopt);
    signIn();
    const auto cars = loadIntentCars();
    ASSERT_EQ(cars.size(), 2u) << "fetched: nothing was cached";
    EXPECT_EQ(cars[0], (CarEntity{kNova, "Nova"}));
    EXPECT_EQ(defaultIntentCar(), std::nullopt) << "two cars and none selected";
    prefs::set(prefs::selectedVIN, std::optional<std::string>(kComet));
    EXPECT_EQ(defaultIntentCar(), cars[1]);
    EXPECT_EQ(requested("/api/app/summary").size(), 1u) << "the cached list answers from then on";
}

TEST(IntentCarSignature, ChangesWithTheCarsTheirNamesAndOrder) {
    const Vehicle nova = vehicle(kNova, "Nova");
    const Vehicle unnamed = vehicle(kComet, "");
    EXPECT_EQ(carSignature({}), "");
    EXPECT_EQ(carSignature({nova, unnamed}), std::string(kNova) + "=Nova|" + kComet + "=" + kComet);
    EXPECT_NE(carSignature({nova, unnamed}), carSignature({unnamed, nova}));
}

}  // namespace intent_runner_test
}  // namespace qv::app::intents
