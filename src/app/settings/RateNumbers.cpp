#include "app/settings/RateNumbers.h"

#include <algorithm>
#include <charconv>

#include "app/shared/FieldRules.h"
#include "core/text/NumberText.h"

namespace qv::app::pages {

namespace {

struct RateBox {
    std::string_view label;
    std::string_view key;
    const std::string RateFields::*text;
};

constexpr RateBox kRateBoxes[] = {
    {"At home", "rate_home", &RateFields::home},
    {"Other AC charger", "rate_ac", &RateFields::ac},
    {"DC fast charger", "rate_dc", &RateFields::dc},
};

// The shortest text that reads back as the same double: one form for every
// computation of the signature.
std::string shortestRateText(double value) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

std::string signatureEntry(std::string_view text) {
    const auto reading = readRate(text);
    const auto* value = std::get_if<double>(&reading);
    return value ? shortestRateText(*value) : std::string();
}

}  // namespace

design::BoxReading readRate(std::string_view text) {
    auto reading = design::readTypedNumber(text, ',');
    // A price below nothing is a typo, not a rate.
    if (const auto* value = std::get_if<double>(&reading); value && *value < 0) return design::BoxUnreadable{};
    return reading;
}

std::string boxDecimalText(double value, char decimalSeparator, BoxDecimalForm form) {
    std::string text = form.fractionDigits ? fixedNumberText(value, *form.fractionDigits) : shortestRateText(value);
    // An exponent, "inf" or "nan" is no plain decimal to trim.
    const bool plain = text.find_first_of("eEn") == std::string::npos;
    if (plain && text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    if (plain && form.wholeWithPoint && text.find('.') == std::string::npos) text += ".0";
    std::replace(text.begin(), text.end(), '.', decimalSeparator);
    return text;
}

std::string formatRateTrimmed(double rate, char decimalSeparator) {
    return boxDecimalText(rate, decimalSeparator, {.fractionDigits = 4});
}

std::string ratesSignature(const RateFields& fields) {
    std::string signature = fields.currency;
    for (const RateBox& box : kRateBoxes) signature += "|" + signatureEntry(fields.*(box.text));
    return signature;
}

RateFields rateFieldsFromServer(const std::optional<std::string>& currency, std::optional<double> home,
                                std::optional<double> ac, std::optional<double> dc, char decimalSeparator) {
    RateFields fields;
    if (currency && !currency->empty()) fields.currency = *currency;
    auto shown = [decimalSeparator](std::optional<double> rate) {
        return rate ? formatRateTrimmed(*rate, decimalSeparator) : std::string();
    };
    fields.home = shown(home);
    fields.ac = shown(ac);
    fields.dc = shown(dc);
    return fields;
}

RatesPatch ratesPatch(const RateFields& fields) {
    RatesPatch result;
    result.patch["rate_currency"] = JSONValue::string(fields.currency);
    std::vector<std::string_view> refused;
    for (const RateBox& box : kRateBoxes) {
        const auto reading = readRate(fields.*(box.text));
        const formrules::Figure figure = formrules::readFigure(fields.*(box.text), 0, kHighestRate, ',');
        result.problems.push_back(figure.problem);
        if (const auto* value = std::get_if<double>(&reading)) {
            result.patch[std::string(box.key)] = JSONValue::number(*value);
            // A rate past any tariff is a slip of the keyboard, said beside its box.
            if (!figure.problem.empty())
                result.refusal = "Not saved \u2014 " + std::string(box.label) + ": " + figure.problem;
        } else if (std::holds_alternative<design::BoxEmpty>(reading)) {
            result.patch[std::string(box.key)] = JSONValue();
        } else {
            refused.push_back(box.label);
        }
    }
    if (refused.empty()) {
        if (!result.refusal.empty()) result.patch.clear();
        return result;
    }
    result.patch.clear();
    std::string names;
    for (std::size_t i = 0; i < refused.size(); ++i) {
        if (i > 0) names += i + 1 == refused.size() ? " and " : ", ";
        names += refused[i];
    }
    result.refusal = "Not saved \u2014 " + names + (refused.size() == 1 ? " is" : " are") +
                     " not a price. Type a figure such as 0.25, or leave the box empty.";
    return result;
}

std::string repriceOutcomeText(std::int64_t updated, std::int64_t cleared) {
    std::string text = std::to_string(updated) + " charge" + (updated == 1 ? "" : "s") + " priced";
    if (cleared >= 1) text += " \u00b7 " + std::to_string(cleared) + " without a matching rate";
    return text;
}

const std::vector<RateCurrency>& rateCurrencies() {
    static const std::vector<RateCurrency> currencies = {
        {"EUR", "🇪🇺", "Euro"},
        {"USD", "🇺🇸", "US dollar"},
        {"GBP", "🇬🇧", "British pound"},
        {"RON", "🇷🇴", "Romanian leu"},
        {"CHF", "🇨🇭", "Swiss franc"},
        {"SEK", "🇸🇪", "Swedish krona"},
        {"NOK", "🇳🇴", "Norwegian krone"},
        {"DKK", "🇩🇰", "Danish krone"},
        {"PLN", "🇵🇱", "Polish złoty"},
        {"CZK", "🇨🇿", "Czech koruna"},
        {"HUF", "🇭🇺", "Hungarian forint"},
        {"BGN", "🇧🇬", "Bulgarian lev"},
        {"RSD", "🇷🇸", "Serbian dinar"},
        {"MDL", "🇲🇩", "Moldovan leu"},
        {"UAH", "🇺🇦", "Ukrainian hryvnia"},
        {"TRY", "🇹🇷", "Turkish lira"},
        {"ISK", "🇮🇸", "Icelandic króna"},
        {"HRK", "🇭🇷", "Croatian kuna"},
        {"RUB", "🇷🇺", "Russian ruble"},
        {"ILS", "🇮🇱", "Israeli shekel"},
        {"AED", "🇦🇪", "UAE dirham"},
        {"SAR", "🇸🇦", "Saudi riyal"},
        {"ZAR", "🇿🇦", "South African rand"},
        {"INR", "🇮🇳", "Indian rupee"},
        {"CNY", "🇨🇳", "Chinese yuan"},
        {"JPY", "🇯🇵", "Japanese yen"},
        {"KRW", "🇰🇷", "South Korean won"},
        {"SGD", "🇸🇬", "Singapore dollar"},
        {"HKD", "🇭🇰", "Hong Kong dollar"},
        {"AUD", "🇦🇺", "Australian dollar"},
        {"NZD", "🇳🇿", "New Zealand dollar"},
        {"CAD", "🇨🇦", "Canadian dollar"},
        {"MXN", "🇲🇽", "Mexican peso"},
        {"BRL", "🇧🇷", "Brazilian real"},
        {"ARS", "🇦🇷", "Argentine peso"},
        {"CLP", "🇨🇱", "Chilean peso"},
        {"THB", "🇹🇭", "Thai baht"},
        {"MYR", "🇲🇾", "Malaysian ringgit"},
        {"IDR", "🇮🇩", "Indonesian rupiah"},
        {"PHP", "🇵🇭", "Philippine peso"},
        {"VND", "🇻🇳", "Vietnamese dong"},
        {"TWD", "🇹🇼", "Taiwan dollar"},
    };
    return currencies;
}

std::string rateCurrencyLabel(const RateCurrency& currency) {
    return std::string(currency.flag) + " " + std::string(currency.code) + " \u2014 " + std::string(currency.name);
}

}  // namespace qv::app::pages
