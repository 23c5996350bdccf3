// The weather card's readout, symbol and texts.

#include "CardTestSupport.h"
#include "app/dashboard/DashCards.h"
#include "app/dashboard/cards/WeatherCardModel.h"

namespace qv::app::pages {
namespace {

class WeatherCardModel : public EnglishCardTest {};

WeatherReadout readoutOf(const std::string& readings, UnitChoice units = {}) {
    const Latest latest = latestWith(readings);
    return *weatherReadout(&latest, units);
}

TEST_F(WeatherCardModel, TheCardShowsOnlyWithAWeatherSignal) {
    struct Case {
        std::string readings;
        bool shown;
    };
    const Case cases[] = {{R"({"Sunrise": {"v": "06:58"}})", true},       {R"({"RainInMinutes": {"v": 30}})", true},
                          {R"({"WeatherTemp": {"v": 8}})", false},        {R"({"Weather": {"v": null}})", false},
                          {R"({"SolarRadiation": {"v": "high"}})", true}, {"{}", false}};
    for (const Case& c : cases) {
        const Latest latest = latestWith(c.readings);
        EXPECT_EQ(hasWeatherData(&latest), c.shown) << c.readings;
        EXPECT_EQ(weatherReadout(&latest, {}).has_value(), c.shown) << c.readings;
    }
    EXPECT_FALSE(weatherReadout(nullptr, {}));
}

TEST_F(WeatherCardModel, OnlySunriseKnown) {
    const auto readout = readoutOf(R"({"Sunrise": {"v": "06:58"}})");
    const auto view = weatherCardView(readout, 0);
    EXPECT_EQ(view.condition, "\u2014");
    EXPECT_EQ(view.symbol, "cloud");
    EXPECT_EQ(view.label, "");
    EXPECT_TRUE(view.figures.empty());
    EXPECT_EQ(view.rain, "No rain expected in the next 24 h");
    EXPECT_EQ(view.footnote, "Sunrise 06:58 \u00B7 sunset \u2014 \u00B7 for where the car is parked, refreshed hourly");
    EXPECT_FALSE(view.updatedNote);
}

TEST_F(WeatherCardModel, NightLabelInEitherUnit) {
    const std::string readings =
        R"({"Weather": {"v": "Clear sky"}, "WeatherCode": {"v": 0}, "SunUp": {"v": false}, "WeatherTemp": {"v": 8.3}})";
    EXPECT_EQ(weatherCardView(readoutOf(readings), 0).label, "8.3 °C \u00B7 night");
    EXPECT_EQ(weatherCardView(readoutOf(readings, {false, true}), 0).label, "46.9 °F \u00B7 night");
    EXPECT_EQ(weatherSymbol(readoutOf(readings)), "moon.stars");
}

TEST_F(WeatherCardModel, SymbolsByCodeDayAndNight) {
    struct Case {
        std::optional<std::int64_t> code;
        const char* day;
        const char* night;
    };
    const Case cases[] = {{std::nullopt, "cloud", "cloud"},       {1, "sun.max", "moon.stars"},
                          {2, "cloud.sun", "cloud.moon"},         {3, "cloud", "cloud"},
                          {45, "cloud.fog", "cloud.fog"},         {-3, "cloud.fog", "cloud.fog"},
                          {49, "cloud.drizzle", "cloud.drizzle"}, {67, "cloud.rain", "cloud.rain"},
                          {77, "cloud.snow", "cloud.snow"},       {81, "cloud.sun.rain", "cloud.moon.rain"},
                          {86, "cloud.snow", "cloud.snow"},       {95, "cloud.bolt.rain", "cloud.bolt.rain"}};
    for (const Case& c : cases) {
        WeatherReadout readout;
        readout.code = c.code;
        EXPECT_EQ(weatherSymbol(readout), c.day) << c.code.value_or(-999);
        readout.night = true;
        EXPECT_EQ(weatherSymbol(readout), c.night) << c.code.value_or(-999);
    }
    // A code past 64 bits reads as no code.
    EXPECT_FALSE(readoutOf(R"({"Weather": {"v": "x"}, "WeatherCode": {"v": 1e300}})").code);
}

TEST_F(WeatherCardModel, RainLines) {
    struct Case {
        std::string readings;
        std::string line;
    };
    const Case cases[] = {
        {R"({"Raining": {"v": true}, "RainInMinutes": {"v": 30}})", "Raining now"},
        {R"({"Raining": {"v": 1}, "RainInMinutes": {"v": 89}})", "Rain in 89 min"},
        {R"({"RainInMinutes": {"v": 90}})", "Rain in 1.5 h"},
        {R"({"RainInMinutes": {"v": 1439}})", "Rain in 24 h"},
        {R"({"RainInMinutes": {"v": 1440}})", "No rain expected in the next 24 h"},
        {R"({"RainInMinutes": {"v": 7.5}, "RainStartsAt": {"v": "14:30"}})", "Rain in 7.5 min (around 14:30)"},
        {R"({"RainInMinutes": {"v": 20}, "RainStartsAt": {"v": ""}})", "Rain in 20 min"},
        {R"({"Sunrise": {"v": "x"}, "RainToday": {"v": 0}, "RainChanceToday": {"v": 12.5}})",
         "No rain expected in the next 24 h \u00B7 today 0 mm (12.5% chance)"},
        {R"({"Sunrise": {"v": "x"}, "RainChanceToday": {"v": 12.5}})", "No rain expected in the next 24 h"},
    };
    for (const Case& c : cases) EXPECT_EQ(weatherCardView(readoutOf(c.readings), 0).rain, c.line) << c.readings;
}

TEST_F(WeatherCardModel, FiguresAndTheUpdatedNote) {
    const auto readout =
        readoutOf(R"({"Weather": {"v": "Sunny", "ts": 1000}, "SolarRadiation": {"v": 118.44, "ts": 5000},
        "WeatherUpdatedAt": {"v": 0, "ts": 3000}, "SunshineToday": {"v": 62}, "SunshineHoursToday": {"v": 5.46},
        "SolarToday": {"v": 3.04}, "SunPercent": {"v": 12.44}})");
    EXPECT_EQ(readout.updatedTs, 5000);
    const auto view = weatherCardView(readout, 5000 + 12 * 60000);
    EXPECT_EQ(view.updatedNote, "updated 12m ago");
    const std::vector<std::pair<std::string, std::string>> figures{{"12.4%", "sun now"},
                                                                   {"118 W/m\u00B2", "solar"},
                                                                   {"62% \u00B7 5.5 h", "sunshine today"},
                                                                   {"3 kWh/m\u00B2", "solar today"}};
    EXPECT_EQ(view.figures, figures);
}

}  // namespace
}  // namespace qv::app::pages
