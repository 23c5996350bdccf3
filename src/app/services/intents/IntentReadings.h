#pragma once
// The five status answers built from an `IntentCar`: a sentence and a card
// each, spoken from the server's last reading and opened with the staleness
// prefix when that reading is old. They only read: nothing is sent, no car
// is woken. Pure functions of the car and the format context's clock.

#include "app/services/intents/IntentCar.h"
#include "app/services/intents/IntentTypes.h"
#include "core/text/FormatContext.h"

namespace qv::app::intents {

IntentAnswer statusAnswer(const IntentCar& car, const FormatContext& context = {});
IntentAnswer chargingAnswer(const IntentCar& car, const FormatContext& context = {});
IntentAnswer locationAnswer(const IntentCar& car, const FormatContext& context = {});
IntentAnswer locksAnswer(const IntentCar& car, const FormatContext& context = {});
IntentAnswer tyresAnswer(const IntentCar& car, const FormatContext& context = {});

// The battery level: the "BatteryLevel" signal, else the car's own figure.
std::optional<double> batteryLevel(const IntentCar& car);

}  // namespace qv::app::intents
