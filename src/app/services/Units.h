#pragma once
// The account's units (distance, temperature, pressure) and the texts of
// measured values and car states in them. It reads the member's settings from
// the car list each time, so a units change on the server shows at the next
// car list without anybody telling it.

#include <optional>
#include <string>

#include "core/model/Car.h"
#include "core/model/ServerSettings.h"

namespace qv::app {

class AppModel;

// The member's settings from the last car list; absent before the first.
std::optional<ServerSettings> accountSettings(const AppModel& model);

class Units {
public:
    explicit Units(const AppModel& model) : model_(model) {}

    std::string distanceUnit() const;     // "km" or "mi"
    std::string temperatureUnit() const;  // "C" or "F"
    std::string pressureUnit() const;     // "bar", "kPa" or "psi"
    // Values come in the server's units: miles, mph, °C and bar.
    std::string formatDistance(std::optional<double> miles) const;
    std::string formatSpeed(double mph) const;
    std::string formatTemperature(std::optional<double> celsius) const;
    std::string formatPressure(std::optional<double> bar) const;
    // "Driving · 62 mph", "Anti Mold · 12 min", …; absent for a state without a text.
    std::optional<std::string> carStatusText(const Vehicle& vehicle) const;

private:
    const AppModel& model_;
};

}  // namespace qv::app
