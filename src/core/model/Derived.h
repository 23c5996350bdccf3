#pragma once
// Texts derived from server values in the same way on many pages. `locale` is
// an ICU locale id ("en_US", "de_DE"); empty means the user's locale.

#include <optional>
#include <string>
#include <string_view>

namespace qv {

// A money amount in the user's locale with at most two decimals; the code is
// upper-cased and defaults to "EUR". A code the formatter refuses gives
// "12.50 xyz" with the code as passed.
std::string formatCurrency(double amount, const std::optional<std::string>& currencyCode, std::string_view locale = {});

// "45 min", "1 h 30 min", "1 d 6 h", "2 d"; anything under a minute is "1 min".
// A value that is not finite or does not fit 64 bits gives "—".
std::string formatMinutes(double minutes);

// At most `decimals` decimals, rounded half away from zero, no trailing zeros,
// always with a "." as the decimal point: (12.04, 1) gives "12", (0.125, 2) "0.13".
std::string formatRoundedDecimal(double value, int decimals);

// A number with exactly `decimals` decimals and a "." whatever the process
// locale ("%.2f" without the C library's locale).
std::string formatFixed(double value, int decimals);

// Formats a number and a date for the user's locale and zone, and drops the
// texts: ICU loads its data for them (numbering system, symbols, calendar,
// the zone, the date pattern) into caches every thread shares. Done on a
// worker while a program starts, the window's first figures find them ready.
void loadLocaleFormats();

}  // namespace qv
