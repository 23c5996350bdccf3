#pragma once
// The short texts every page shows: numbers, counts, ages, times, byte
// sizes, identifiers, car models and charging states. Plain functions, no
// widgets, safe from any thread. Texts are UTF-8.

#include <optional>
#include <string>
#include <string_view>

#include "core/text/FormatContext.h"

namespace qv {

// Shown wherever a value is missing.
inline constexpr std::string_view kMissing = "\u2014";

// The application's one number text: the locale's grouping and separators,
// at most `fractionDigits` fraction digits (ties to even), trailing zeros
// dropped, the minus kept on values that round to zero. Without digits: 0 for
// whole values and magnitudes of 100 or more, else 1. "—" when not finite.
std::string formatNumber(double value, std::optional<int> fractionDigits = std::nullopt,
                         const FormatContext& context = {});

// A locale number text as a figure the member reads: its minus is the true
// minus sign "\u2212" (not a hyphen), and a figure that shows as zero has no
// sign at all ("-0,0" gives "0,0"). Any other text comes back as it is.
std::string withTrueMinus(std::string figure);

// Whole count with the locale's grouping, truncated toward zero; absent is 0.
// Values past the 64-bit range are held at its ends; NaN reads as 0.
std::string formatGroupedInteger(std::optional<double> value, const FormatContext& context = {});

// "5s ago", "12m ago", "3h ago", "400d ago"; "now" for a future time; "—"
// for an absent or non-positive timestamp (milliseconds since 1970).
std::string formatAgo(std::optional<double> ms, const FormatContext& context = {});

// "DCChargingPower" -> "DC Charging Power": a space before each capital that
// follows a lower-case letter or a digit, and before the last capital of an
// acronym that starts a word.
std::string splitCamelCase(std::string_view identifier);

// "1023 B", "1.5 KB", "100 KB", "1024 TB"; "0 B" for absent, zero or
// negative counts. Never localised: the point is always the separator.
std::string formatBytes(std::optional<double> count);

// "Model 3", "Cybertruck", "Model S Plaid"; absent for an absent or empty code.
std::optional<std::string> carModelName(std::optional<std::string_view> code);

// The charging card's state text; "—" for an empty state.
std::string chargingStateText(std::string_view state);

}  // namespace qv
