#include "app/controls/ControlValues.h"

#include <algorithm>

#include "app/controls/ControlTexts.h"
#include "app/kit/ChargeCurrentModel.h"

namespace qv::app::pages {

namespace {

constexpr double kLeastAmps = 5;
constexpr double kMostAmps = 48;

}  // namespace

void ControlValues::forCar(const std::optional<std::string>& vin) {
    if (vin == vin_) return;
    vin_ = vin;
    filled_ = false;
}

void ControlValues::fill(const Latest* values, bool ampsPending) {
    if (!values) return;
    if (const auto limit = values->number("ChargeLimitSoc")) chargeLimit = *limit;
    if (const auto requested = design::requestedChargeAmps(values); requested && !ampsPending) amps = *requested;
    if (const auto set = values->number("HvacLeftTemperatureRequest")) temp = *set;
    if (const auto level = values->number("MediaAudioVolume")) volume = *level;
    filled_ = true;
}

void ControlValues::read(const Latest* values, bool ampsPending) {
    if (!filled_) fill(values, ampsPending);
    const auto requested = design::requestedChargeAmps(values);
    if (requested && !ampsPending) amps = *requested;
}

void ControlValues::stepCabin(double delta, bool fahrenheit) {
    const TempStepper now = cabinStepper(temp, fahrenheit);
    temp = storedCelsius(std::clamp(now.shown + delta, now.lowest, now.highest), fahrenheit);
}

void ControlValues::stepAmps(double delta) { amps = std::clamp(amps + delta, kLeastAmps, kMostAmps); }

}  // namespace qv::app::pages
