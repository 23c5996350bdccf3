#include "app/services/Units.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/model/AppModel.h"
#include "core/text/Format.h"

namespace qv::app {

namespace {
constexpr double kKmPerMile = 1.609344;
constexpr double kPsiPerBar = 14.5038;
constexpr const char* kDash = "—";

// The application's one number text, automatic fraction digits.
std::string number(double value) { return qv::formatNumber(value); }

const std::optional<ServerSettings>& settingsOf(const AppModel& model) {
    static const std::optional<ServerSettings> none;
    return model.summary() ? model.summary()->settings : none;
}
}  // namespace

std::string Units::distanceUnit() const {
    const auto& settings = settingsOf(model_);
    return settings && settings->units_distance == "km" ? "km" : "mi";
}

std::string Units::temperatureUnit() const {
    const auto& settings = settingsOf(model_);
    return settings && settings->units_temp == "C" ? "C" : "F";
}

std::string Units::pressureUnit() const {
    if (const auto& settings = settingsOf(model_)) {
        const auto& unit = settings->units_pressure;
        if (unit == "bar" || unit == "kPa") return *unit;
    }
    return "psi";
}

std::string Units::formatDistance(std::optional<double> miles) const {
    if (!miles) return kDash;
    const std::string unit = distanceUnit();
    return number(unit == "km" ? *miles * kKmPerMile : *miles) + " " + unit;
}

std::string Units::formatSpeed(double mph) const {
    if (distanceUnit() == "km") return number(mph * kKmPerMile) + " km/h";
    return number(mph) + " mph";
}

std::string Units::formatTemperature(std::optional<double> celsius) const {
    if (!celsius) return kDash;
    const std::string unit = temperatureUnit();
    return number(unit == "F" ? *celsius * 9 / 5 + 32 : *celsius) + " °" + unit;
}

std::string Units::formatPressure(std::optional<double> bar) const {
    if (!bar) return kDash;
    const std::string unit = pressureUnit();
    if (unit == "psi") return number(*bar * kPsiPerBar);
    if (unit == "kPa") return number(*bar * 100);
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", *bar);  // C locale: a point everywhere
    return text;
}

std::optional<std::string> Units::carStatusText(const Vehicle& vehicle) const {
    if (!vehicle.status) return std::nullopt;
    const std::string& status = *vehicle.status;
    if (status == "driving") {
        const double speed = model_.fleet().freshestFix(vehicle).speed.value_or(0);
        return speed > 0 ? "Driving · " + formatSpeed(speed) : std::string("Driving");
    }
    if (status == "charging") return "Charging";
    if (status == "antimold") {
        const auto& run = vehicle.antimold;
        if (run && run->running.value_or(false) && run->ends_at && *run->ends_at > 0) {
            const double minutes = (*run->ends_at / 1000 - model_.now()) / 60;
            const long left = minutes > 0 ? std::max(1L, static_cast<long>(std::ceil(minutes))) : 0L;
            return "Anti Mold · " + std::to_string(left) + " min";
        }
        return "Anti Mold";
    }
    if (status == "parked") return "Parked";
    if (status == "asleep") return "Asleep";
    if (status == "offline") return "Offline";
    return std::nullopt;
}

}  // namespace qv::app
