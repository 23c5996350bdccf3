#pragma once
// Pure pieces of the stream's telemetry rules, apart from the model so that
// they can be tested and measured on their own.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "app/model/FleetModel.h"
#include "core/model/Car.h"
#include "core/model/Lenient.h"

namespace qv::app {

// A JSON number, or a text that reads completely as a number in the C locale.
std::optional<double> numberOrNumericText(const JSONValue& value);
// Rounded half away from zero.
double roundHalfAway(double value);

// The reading of `name` when it is present, finite, not from the future and
// at most `maxAgeMs` old at `nowMs`.
std::optional<double> recentReading(std::string_view name, const RouteReadings& readings, double maxAgeMs,
                                    double nowMs);

// Updates a car's route readings and its fix from one message's signals at
// time `t`; returns the fix to store, or absent when nothing shown changed
// and the stored fix is younger than a minute.
std::optional<FleetFix> updatedFleetFix(const std::optional<FleetFix>& stored, RouteReadings& readings,
                                        const JSONValue::Object& values, double t);

// Whether the signals carry anything the fleet map shows.
bool hasFleetSignals(const JSONValue::Object& values);

}  // namespace qv::app
