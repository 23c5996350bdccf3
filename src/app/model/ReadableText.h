#pragma once
// Identifiers the server sends as values ("DetailedChargeStateDisconnected",
// "downloading_wifi_wait", "asleep") as the member reads them. Only texts
// that look like identifiers are touched: one word of letters, digits and
// underscores. Anything with spaces or other signs is the server's or a
// member's prose and stays as it is.

#include <string>
#include <string_view>

namespace qv::app {

// One space before a capital that follows a lower-case letter or a digit;
// nothing else changes ("DriverFront" reads "Driver Front", "ABCDef" stays).
std::string spacedWords(std::string_view text);

// "_" to spaces, the words spaced, trimmed, the first letter upper-case.
std::string humanizedText(std::string_view text);

// A command argument's name inside a sentence: its words, the first one not
// capitalised ("driver_temp" reads "driver temp", "limitMph" "limit Mph").
std::string argumentWords(std::string_view name);

// An identifier-like text humanised; any other text unchanged.
std::string readableText(std::string_view text);

// A field's text value: the field's own name in front of the value is
// dropped ("DetailedChargeStateDisconnected" of "DetailedChargeState" reads
// "Disconnected"), then as `readableText`.
std::string readableValue(std::string_view field, std::string_view value);

}  // namespace qv::app
