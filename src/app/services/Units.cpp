#include "app/services/Units.h"

#include <algorithm>
#include <cmath>

#include "app/model/AppModel.h"
#include "core/fields/FieldUnits.h"
#include "core/model/Account.h"
#include "core/text/Format.h"
#include "core/text/MoneyText.h"

namespace qv::app {

namespace {
constexpr const char* kDash = "—";

// The application's one number text, automatic fraction digits.
std::string number(double value) { return withTrueMinus(qv::formatNumber(value)); }

fields::UnitPreferences preferencesOf(const AppModel& model) { return fields::unitPreferences(accountSettings(model)); }

// The value and unit text of a reading in one of the server's units.
std::string withUnit(std::string_view serverUnit, const AppModel& model, double value) {
    const fields::UserValue converted = fields::serverUnitToUserUnits(serverUnit, preferencesOf(model), value);
    return number(converted.value) + " " + converted.unit;
}
}  // namespace

std::optional<ServerSettings> accountSettings(const AppModel& model) {
    return model.summary() ? model.summary()->settings : std::nullopt;
}

std::string Units::distanceUnit() const { return preferencesOf(model_).distance; }
std::string Units::temperatureUnit() const { return preferencesOf(model_).temperature; }
std::string Units::pressureUnit() const { return preferencesOf(model_).pressure; }

std::string Units::formatDistance(std::optional<double> miles) const {
    return miles ? withUnit("mi", model_, *miles) : kDash;
}

std::string Units::formatSpeed(double mph) const { return withUnit("mph", model_, mph); }

std::string Units::formatTemperature(std::optional<double> celsius) const {
    return celsius ? withUnit("°C", model_, *celsius) : kDash;
}

std::string Units::formatPressure(std::optional<double> bar) const {
    if (!bar) return kDash;
    const fields::UserValue converted = fields::serverUnitToUserUnits("bar", preferencesOf(model_), *bar);
    if (converted.unit != "bar") return number(converted.value);
    return withTrueMinus(formatFixed(*bar, 1));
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
