// The status answers from a car record: the staleness prefix and footnote,
// the car's activity, what stands open, and the five readings' sentences and
// cards, as the member hears and reads them.

#include <gtest/gtest.h>

#include "app/services/intents/IntentReadings.h"

namespace qv::app::intents {
namespace intent_readings_test {

constexpr double kNowMs = 1.7e12;
const FormatContext kUs{"en_US", "UTC", kNowMs};

// A car named Nova with signals stamped `ageSeconds` ago.
struct CarBuilder {
    IntentCar car;
    double ageSeconds = 10;

    CarBuilder() {
        car.vehicle.vin = "5YJ3E7EB2NF000001";
        car.vehicle.name.wrappedValue = "Nova";
        car.vehicle.state = "online";
        car.reachedServer = true;
        ServerSettings settings;
        settings.units_distance = "mi";
        settings.units_temp = "C";
        car.summary.settings = settings;
    }
    CarBuilder& set(const std::string& name, JSONValue value) {
        if (!car.latest) car.latest = Latest{};
        if (!car.latest->data) car.latest->data.emplace();
        (*car.latest->data)[name] = FieldEntry{std::move(value), kNowMs - ageSeconds * 1000};
        return *this;
    }
    CarBuilder& number(const std::string& name, double value) { return set(name, JSONValue::number(value)); }
    CarBuilder& flag(const std::string& name, bool value) { return set(name, JSONValue::boolean(value)); }
    CarBuilder& text(const std::string& name, const std::string& value) { return set(name, JSONValue::string(value)); }
    CarBuilder& age(double seconds) {
        ageSeconds = seconds;
        return *this;
    }
};

TEST(IntentStaleness, PrefixAndFootnoteFollowTheAgeTheStateAndTheSource) {
    struct Case {
        const char* why;
        double age;
        std::string state;
        bool reachedServer;
        bool stale;
    };
    const Case cases[] = {
        {"fresh, online, from the server", 100, "online", true, false},
        {"asleep up to 120 s", 100, "asleep", true, false},
        {"asleep past 120 s", 130, "asleep", true, true},
        {"online 600 s, from the server", 600, "online", true, false},
        {"online 600 s, from the caches", 600, "online", false, true},
        {"online past 900 s either way", 901, "online", true, true},
    };
    for (const auto& c : cases) {
        CarBuilder b;
        b.age(c.age).number("BatteryLevel", 80);
        b.car.vehicle.state = c.state;
        b.car.reachedServer = c.reachedServer;
        const auto prefix = b.car.stalenessPrefix(kUs);
        EXPECT_EQ(prefix.has_value(), c.stale) << c.why;
        EXPECT_EQ(b.car.updatedFootnote(kUs).has_value(), c.stale) << c.why;
    }
    CarBuilder b;
    b.age(130).number("BatteryLevel", 80);
    b.car.vehicle.state = "asleep";
    EXPECT_EQ(b.car.stalenessPrefix(kUs), "As of 2 minutes ago, ");
    EXPECT_EQ(b.car.updatedFootnote(kUs), "Updated 2 min. ago");

    // No time anywhere: said only when the server was not reached.
    CarBuilder none;
    none.car.reachedServer = false;
    none.car.vehicle.last_seen = 0;
    EXPECT_EQ(none.car.stalenessPrefix(kUs), "From the last reading I have, ");
    EXPECT_EQ(none.car.updatedFootnote(kUs), std::nullopt);
    none.car.reachedServer = true;
    EXPECT_EQ(none.car.stalenessPrefix(kUs), std::nullopt);
}

TEST(IntentCarReaders, ActivityOpenThingsAndSentry) {
    EXPECT_NE(CarBuilder().number("VehicleSpeed", 0.5).text("Gear", "D").car.activity(kUs), CarActivity::driving);
    EXPECT_EQ(CarBuilder().number("VehicleSpeed", 30).car.activity(kUs), CarActivity::driving) << "no gear";
    CarBuilder charging;
    charging.text("DetailedChargeState", "Complete").car.vehicle.status = "charging";
    EXPECT_EQ(charging.car.activity(kUs), CarActivity::charging);

    const JSONValue closed = JSONValue::object({{"DriverFront", JSONValue::boolean(false)}});
    EXPECT_EQ(CarBuilder().set("DoorState", closed).car.openThings(), std::vector<std::string>{})
        << "known and nothing open";
    EXPECT_EQ(CarBuilder().car.openThings(), std::nullopt) << "nothing known";
    EXPECT_EQ(CarBuilder().flag("FdWindow", true).car.openThings(), std::vector<std::string>{"a window"});
    const JSONValue trunk = JSONValue::object({{"Trunk", JSONValue::boolean(true)}});
    EXPECT_EQ(CarBuilder()
                  .set("DoorState", trunk)
                  .flag("Trunk", true)
                  .flag("FdWindow", true)
                  .number("RpWindow", 1)
                  .car.openThings(),
              (std::vector<std::string>{"the trunk", "2 windows"}))
        << "the trunk once, then the windows";

    EXPECT_EQ(CarBuilder().text("SentryMode", "Armed").car.sentryOn(), true);
    EXPECT_EQ(CarBuilder().text("SentryMode", "IDLE").car.sentryOn(), false);
    EXPECT_EQ(CarBuilder().number("SentryMode", 0).car.sentryOn(), false);

    CarBuilder half;
    half.car.vehicle.location = VehicleLocation{48.1, std::nullopt, std::nullopt, std::nullopt};
    EXPECT_EQ(half.car.coordinate(), std::nullopt) << "a latitude without a longitude";
}

TEST(IntentReadings, StatusSaysBatteryRangeLockPlaceAndInside) {
    CarBuilder b;
    b.number("BatteryLevel", 80).number("RatedRange", 200).flag("Locked", true).number("InsideTemp", 21);
    b.car.place = "Home";
    const IntentAnswer answer = statusAnswer(b.car, kUs);
    EXPECT_EQ(
        answer.said,
        "Nova is at 80 percent with 200 miles of rated range. It's locked and parked at Home; inside it's 21 degrees.");
    EXPECT_EQ(answer.card.subtitle, "Parked at Home");
    EXPECT_EQ(answer.card.progress, 0.8);
    EXPECT_EQ(answer.card.rows,
              (std::vector<CardRow>{
                  {"Battery", "80%"}, {"Rated range", "200 mi"}, {"Doors", "Locked"}, {"Inside", "21 \u00B0C"}}));

    CarBuilder driving;
    driving.number("VehicleSpeed", 30).flag("Locked", true);
    EXPECT_EQ(statusAnswer(driving.car, kUs).said, "Nova hasn't reported its battery yet. It's driving at 30 mph.");
    EXPECT_EQ(statusAnswer(driving.car, kUs).card.progress, std::nullopt);
}

// The server's car list may still say "driving" long after the car fell
// silent: a reading older than the live stream's keep-alive is no live drive.
TEST(IntentReadings, ADriveWhoseLastReadingOutlivedTheKeepAliveIsNotSpokenOfAsLive) {
    const auto drivingCar = [](double ageSeconds) {
        CarBuilder b;
        b.age(ageSeconds).number("VehicleSpeed", 31.07).text("Gear", "D").number("BatteryLevel", 80);
        b.set("Location",
              JSONValue::object({{"latitude", JSONValue::number(48.1372)}, {"longitude", JSONValue::number(11.5756)}}));
        b.flag("Locked", true);
        b.car.vehicle.status = "driving";
        b.car.summary.settings->units_distance = "km";
        return b;
    };
    const struct {
        double age;
        CarActivity activity;
        const char* status;
        const char* statusSubtitle;
        const char* location;
    } cases[] = {
        {75, CarActivity::driving, "Nova is at 80 percent. It's driving at 50 km/h.", "Driving · 50 km/h",
         "Nova is driving at 50 km/h; its last position was latitude 48.1372, longitude 11.5756."},
        {76, CarActivity::outOfContact,
         "Nova is at 80 percent. It's been out of contact since it last reported while driving.", "Out of contact",
         "Nova was driving when it last reported; its last position was latitude 48.1372, longitude 11.5756."},
        // Past 900 s the answer also says how old its reading is.
        {32 * 60, CarActivity::outOfContact,
         "As of 32 minutes ago, Nova is at 80 percent. It's been out of contact since it last reported while driving.",
         "Out of contact",
         "As of 32 minutes ago, Nova was driving when it last reported; its last position was latitude 48.1372, "
         "longitude 11.5756."},
    };
    for (const auto& c : cases) {
        const CarBuilder b = drivingCar(c.age);
        EXPECT_EQ(b.car.activity(kUs), c.activity) << c.age << " s";
        const IntentAnswer status = statusAnswer(b.car, kUs);
        EXPECT_EQ(status.said, c.status) << c.age << " s";
        EXPECT_EQ(status.card.subtitle, c.statusSubtitle) << c.age << " s";
        const IntentAnswer where = locationAnswer(b.car, kUs);
        EXPECT_EQ(where.said, c.location) << c.age << " s";
        EXPECT_EQ(where.card.subtitle, c.activity == CarActivity::driving ? "Driving" : "Out of contact");
    }
}

TEST(IntentReadings, ChargingSentencesByState) {
    CarBuilder slow;
    slow.text("DetailedChargeState", "Charging").number("ACChargingPower", 0.04);
    const IntentAnswer trickle = chargingAnswer(slow.car, kUs);
    EXPECT_EQ(trickle.said, "Nova is charging.");
    EXPECT_EQ(trickle.card.subtitle, "Charging");

    CarBuilder off;
    off.text("DetailedChargeState", "Disconnected");
    EXPECT_EQ(chargingAnswer(off.car, kUs).said, "Nova isn't plugged in.") << "no trailing space";

    CarBuilder full;
    full.text("DetailedChargeState", "Charging")
        .number("BatteryLevel", 55)
        .number("ChargeLimitSoc", 80)
        .number("MinutesToFullCharge", 95);
    EXPECT_EQ(chargingAnswer(full.car, kUs).said,
              "Nova is charging, 55 percent now, going to 80 percent, about 1 hour, 35 minutes to go.");
    EXPECT_EQ(chargingAnswer(full.car, kUs).card.rows.front(), (CardRow{"Battery", "55% \u2192 80%"}));
}

TEST(IntentReadings, LocationLocksAndTyres) {
    CarBuilder asleep;
    asleep.set("Location", JSONValue::object(
                               {{"latitude", JSONValue::number(48.1372)}, {"longitude", JSONValue::number(11.5756)}}));
    asleep.car.vehicle.state = "asleep";
    const IntentAnswer where = locationAnswer(asleep.car, kUs);
    EXPECT_EQ(where.said, "Nova is parked at latitude 48.1372, longitude 11.5756.");
    EXPECT_EQ(where.card.subtitle, "Parked");
    EXPECT_TRUE(where.url.has_value());
    EXPECT_EQ(locationAnswer(CarBuilder().car, kUs).said,
              "I don't know where Nova is yet \u2014 it hasn't reported a position.");

    CarBuilder open;
    open.flag("Locked", true).flag("Trunk", true).flag("FdWindow", true).flag("FpWindow", true);
    const IntentAnswer locks = locksAnswer(open.car, kUs);
    EXPECT_EQ(locks.said, "Nova is locked, but the trunk and 2 windows are open.");
    EXPECT_EQ(locks.card.rows.back(), (CardRow{"Open", "Trunk, 2 windows", true}));
    CarBuilder door;
    door.flag("Locked", false).set("DoorState", JSONValue::object({{"DriverFront", JSONValue::boolean(true)}}));
    EXPECT_EQ(locksAnswer(door.car, kUs).said, "Nova is unlocked. The driver door is open.");
    EXPECT_EQ(locksAnswer(CarBuilder().flag("Locked", true).car, kUs).said, "Nova is locked.");

    CarBuilder tyres;
    tyres.number("TpmsPressureFl", 2.65).number("TpmsPressureFr", 2.75).number("TpmsPressureRl", 2.9);
    tyres.car.summary.settings->units_pressure = "bar";
    const IntentAnswer pressures = tyresAnswer(tyres.car, kUs);
    // 2.65 − 2.9 is −0.25: low; 2.75 is low only with its soft warning.
    EXPECT_EQ(pressures.said,
              "Nova's tyres: front left 2.6, front right 2.8, rear left 2.9 bar. The front left looks low.");
    EXPECT_EQ(pressures.card.subtitle, "1 low");
    EXPECT_EQ(pressures.card.footnote, "Cold reference 2.9 front \u00B7 2.9 rear bar");
    tyres.car.summary.settings->units_pressure = "kPa";
    EXPECT_TRUE(tyresAnswer(tyres.car, kUs).said.find("kilopascals.") != std::string::npos);
    EXPECT_EQ(tyresAnswer(CarBuilder().car, kUs).said, "Nova hasn't reported its tyre pressures yet.");
}

}  // namespace intent_readings_test
}  // namespace qv::app::intents
