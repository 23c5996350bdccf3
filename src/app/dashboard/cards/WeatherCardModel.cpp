#include "app/dashboard/cards/WeatherCardModel.h"

#include <cmath>

#include "app/dashboard/DashCards.h"
#include "app/dashboard/cards/CardRows.h"
#include "core/model/Derived.h"
#include "core/text/Format.h"

namespace qv::app::pages {

namespace {

constexpr double kNoRainMinutes = 1440;
constexpr double kHoursFromMinutes = 90;

double roundedTenth(double value) { return std::round(value * 10) / 10; }

std::string rainLine(const Latest& latest) {
    if (latest.boolean("Raining") == true) return "Raining now";
    const auto minutes = latest.number("RainInMinutes");
    if (!minutes || !(*minutes < kNoRainMinutes)) return "No rain expected in the next 24 h";
    std::string line = "Rain in ";
    line += *minutes >= kHoursFromMinutes ? formatNumber(roundedTenth(*minutes / 60)) + " h"
                                          : shortNumber(*minutes) + " min";
    if (const auto at = latest.string("RainStartsAt"); at && !at->empty()) line += " (around " + *at + ")";
    return line;
}

std::string rainToday(const Latest& latest) {
    const auto amount = latest.number("RainToday");
    if (!amount) return {};
    std::string text = " \u00B7 today " + formatNumber(roundedTenth(*amount)) + " mm";
    if (const auto chance = latest.number("RainChanceToday")) text += " (" + shortNumber(*chance) + "% chance)";
    return text;
}

std::string nonEmptyOrMissing(const std::optional<std::string>& text) {
    return text && !text->empty() ? *text : std::string(kMissing);
}

}  // namespace

std::string shortNumber(double value) {
    const bool whole = std::isfinite(value) && value == std::trunc(value);
    return signedFixedText(value, whole || std::fabs(value) >= 100 ? 0 : 1);
}

std::optional<WeatherReadout> weatherReadout(const Latest* latest, UnitChoice units) {
    if (!latest || !hasWeatherData(latest)) return std::nullopt;
    WeatherReadout readout;
    readout.condition = latest->string("Weather").value_or(std::string(kMissing));
    if (const auto celsius = latest->number("WeatherTemp")) readout.temperature = temperatureText(*celsius, units);
    readout.night = latest->boolean("SunUp") == false;
    // A code past the 64-bit range has no meaning: treated as absent.
    if (const auto code = latest->number("WeatherCode")) readout.code = wholeNumber(*code);
    readout.sunNow = latest->number("SunPercent");
    readout.solar = latest->number("SolarRadiation");
    readout.sunshineToday = latest->number("SunshineToday");
    readout.sunshineHours = latest->number("SunshineHoursToday");
    readout.solarToday = latest->number("SolarToday");
    readout.rainLine = rainLine(*latest);
    readout.rainToday = rainToday(*latest);
    readout.sunrise = nonEmptyOrMissing(latest->string("Sunrise"));
    readout.sunset = nonEmptyOrMissing(latest->string("Sunset"));
    if (latest->data)
        for (const char* signal : {"WeatherUpdatedAt", "SolarRadiation", "Weather"}) {
            const auto found = latest->data->find(signal);
            if (found == latest->data->end() || !found->second.ts) continue;
            if (!readout.updatedTs || *found->second.ts > *readout.updatedTs) readout.updatedTs = found->second.ts;
        }
    return readout;
}

std::string weatherSymbol(const WeatherReadout& readout) {
    if (!readout.code) return "cloud";
    const std::int64_t code = *readout.code;
    const bool night = readout.night;
    if (code == 0 || code == 1) return night ? "moon.stars" : "sun.max";
    if (code == 2) return night ? "cloud.moon" : "cloud.sun";
    if (code == 3) return "cloud";
    if (code < 49) return "cloud.fog";
    if (code <= 57) return "cloud.drizzle";
    if (code <= 67) return "cloud.rain";
    if (code <= 77) return "cloud.snow";
    if (code <= 82) return night ? "cloud.moon.rain" : "cloud.sun.rain";
    if (code <= 86) return "cloud.snow";
    return "cloud.bolt.rain";
}

WeatherCardView weatherCardView(const WeatherReadout& readout, double nowMs) {
    WeatherCardView view;
    if (readout.updatedTs) view.updatedNote = "updated " + formatAgo(readout.updatedTs, FormatContext{.nowMs = nowMs});
    view.symbol = weatherSymbol(readout);
    view.condition = readout.condition;
    std::string label = readout.temperature.value_or("");
    if (readout.night) label += (label.empty() ? "" : " \u00B7 ") + std::string("night");
    view.label = label;
    if (readout.sunNow) view.figures.emplace_back(shortNumber(*readout.sunNow) + "%", "sun now");
    if (readout.solar) view.figures.emplace_back(shortNumber(*readout.solar) + " W/m\u00B2", "solar");
    if (readout.sunshineToday) {
        std::string value = shortNumber(*readout.sunshineToday) + "%";
        if (readout.sunshineHours) value += " \u00B7 " + formatNumber(roundedTenth(*readout.sunshineHours)) + " h";
        view.figures.emplace_back(value, "sunshine today");
    }
    if (readout.solarToday)
        view.figures.emplace_back(formatNumber(roundedTenth(*readout.solarToday)) + " kWh/m\u00B2", "solar today");
    view.rain = readout.rainLine + readout.rainToday;
    view.footnote = "Sunrise " + readout.sunrise + " \u00B7 sunset " + readout.sunset +
                    " \u00B7 for where the car is parked, refreshed hourly";
    return view;
}

}  // namespace qv::app::pages
