#pragma once
// What the Diagnosis page judges, as plain values read from the model at one
// moment: the selected car, its latest values, battery report, driving state
// and extras, the member's settings, the car list, the page's history and the
// clock. The builders read only this, so tests fill it by hand.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/fields/FieldUnits.h"
#include "core/model/Battery.h"
#include "core/model/Car.h"
#include "core/model/DiagnosisHistory.h"
#include "core/model/Driving.h"
#include "core/model/Extras.h"
#include "core/model/Latest.h"
#include "core/model/ServerSettings.h"

namespace qv::app::pages {

struct DiagnosisInputs {
    const Vehicle* car = nullptr;
    const Latest* latest = nullptr;
    const BatteryHealth* battery = nullptr;
    const DrivingInfo* driving = nullptr;
    const Extras* extras = nullptr;
    std::optional<ServerSettings> settings;
    const std::vector<Vehicle>* vehicles = nullptr;
    const DiagnosisHistory* history = nullptr;
    double nowMs = 0;
    // While the server cannot be reached nothing is live, whatever the car
    // list said when it last arrived.
    bool serverReachable = true;

    std::optional<double> number(std::string_view name) const { return latest ? latest->number(name) : std::nullopt; }
    std::optional<bool> boolean(std::string_view name) const { return latest ? latest->boolean(name) : std::nullopt; }
    std::optional<std::string> text(std::string_view name) const {
        return latest ? latest->string(name) : std::nullopt;
    }
    bool isTrue(std::string_view name) const { return boolean(name) == true; }
    // Live now: the car streams and the server answers.
    bool streaming() const { return serverReachable && streamsData(); }
    // The car sends its data by streaming (the car list's word), live or not.
    bool streamsData() const { return car && car->streaming == true; }
    bool streamingSet() const { return car && car->streaming_set == true; }
    fields::UnitPreferences units() const { return fields::unitPreferences(settings); }
    bool fahrenheit() const { return units().temperature != "C"; }
    bool kilometres() const { return units().distance == "km"; }
    // The pack signals older than ten minutes say nothing about the pack now.
    bool packDataStale() const { return latest && latest->isPackDataOlderThan(10, nowMs); }
};

}  // namespace qv::app::pages
