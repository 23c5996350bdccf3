#pragma once
// Electricity rates as the member types them and as the server holds them.
// One reader serves every rate box of the settings (the member's electricity
// rates and the administrator's API cost rates): spaces around the figure are
// forgiven and a decimal comma reads as a point; anything else that is not a
// plain figure of 0 or more is refused, never sent as 0 or as "no rate".

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/kit/TypedNumber.h"
#include "core/model/Lenient.h"

namespace qv::app::pages {

// Empty (the box's own meaning: no rate), a rate, or text that is none.
design::BoxReading readRate(std::string_view text);

// A figure as a settings box shows it, with the decimal separator the box
// reads ("0,25" in German): rounded to `fractionDigits` (none: the shortest
// text that reads back as the same number), trailing zeros and a trailing
// separator dropped, and a whole figure written "2.0" with `wholeWithPoint`.
struct BoxDecimalForm {
    std::optional<int> fractionDigits;
    bool wholeWithPoint = false;
};
std::string boxDecimalText(double value, char decimalSeparator, BoxDecimalForm form);

// A server rate as the box shows it: four decimals, then trailing zeros and a
// trailing separator dropped (0.12345 gives "0.1235", 3 gives "3").
std::string formatRateTrimmed(double rate, char decimalSeparator = '.');

struct RateFields {
    std::string currency = "EUR";
    std::string home;
    std::string ac;
    std::string dc;
    bool operator==(const RateFields&) const = default;
};

// What tells the boxes apart from what the server holds: the currency as held,
// then each box's rate in one form ("" when it holds none), joined by "|".
// "0,25", " 0.25 " and "0.250" give the same entry.
std::string ratesSignature(const RateFields& fields);

// The boxes filled from the server's settings, in the separator they read.
RateFields rateFieldsFromServer(const std::optional<std::string>& currency, std::optional<double> home,
                                std::optional<double> ac, std::optional<double> dc, char decimalSeparator = '.');

// The patch that saves all four keys (an empty box clears its rate with
// null), or the refusal naming every box that holds no rate.
struct RatesPatch {
    std::map<std::string, JSONValue> patch;
    std::string refusal;  // empty: the patch may be sent
    // Beside each box, at home, other AC, DC: why it refuses; empty: fine.
    std::vector<std::string> problems;
};
// The highest rate per kWh a box takes, in any currency.
inline constexpr double kHighestRate = 100;
RatesPatch ratesPatch(const RateFields& fields);

// "12 charges priced · 3 without a matching rate"; "1 charge priced".
std::string repriceOutcomeText(std::int64_t updated, std::int64_t cleared);

struct RateCurrency {
    std::string_view code;
    std::string_view flag;
    std::string_view name;
};
// The picker's currencies, in the order shown.
const std::vector<RateCurrency>& rateCurrencies();
// "🇪🇺 EUR — Euro".
std::string rateCurrencyLabel(const RateCurrency& currency);

inline constexpr std::string_view kRatesSavedText = "Rates saved \u2014 charges from now on are priced with them";
inline constexpr std::string_view kRatesSaveFailedPrefix = "Could not save rates: ";
inline constexpr std::string_view kRepriceFailedPrefix = "Could not update rates: ";
inline constexpr std::string_view kRepriceRefusedByServer = "Could not update rates";

}  // namespace qv::app::pages
