#pragma once
// A telemetry field's camel-case name as words.

#include <string>
#include <string_view>

namespace qv::fields {

// "BatteryLevel" -> "Battery Level", "DCChargingPower" -> "DC Charging Power":
// a blank between a lower-case letter or digit and a capital, then between a
// run of capitals and the capitalised word after it. ASCII letters only;
// anything else is kept as it is.
std::string humanizeFieldName(std::string_view field);

// A field the catalogue gives no label as a member reads it: its words, with
// the car's abbreviations spelled out ("TpmsPressureFl" reads "Tyre Pressure
// Front Left", "DiStatorTempF" "Drive Unit Stator Temperature F").
std::string fieldWords(std::string_view field);

}  // namespace qv::fields
