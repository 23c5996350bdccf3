#include "app/kit/BaselineSheetModel.h"

#include <charconv>
#include <cmath>

#include "core/text/Format.h"

namespace qv::design {

namespace {
std::string_view trimmed(std::string_view text) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

bool plainDecimal(std::string_view text) {
    // Only what a number may hold: from_chars alone would also take "inf" and "nan".
    for (char c : text) {
        bool digit = c >= '0' && c <= '9';
        if (!digit && c != '.' && c != '-' && c != '+' && c != 'e' && c != 'E') return false;
    }
    return !text.empty();
}
}  // namespace

BoxReading readBaselineBox(std::string_view text, char decimalSeparator) {
    text = trimmed(text);
    if (text.empty()) return BoxEmpty{};
    std::string normal(text);
    if (decimalSeparator != '.') {
        // The member's separator stands for the point; a point as well would be grouping.
        if (normal.find('.') != std::string::npos && normal.find(decimalSeparator) != std::string::npos)
            return BoxUnreadable{};
        for (auto& c : normal)
            if (c == decimalSeparator) c = '.';
    }
    std::string_view digits = normal;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    // A second sign ("+-5") is no number.
    if (digits.empty() || digits.front() == '+' || digits.front() == '-' || !plainDecimal(digits))
        return BoxUnreadable{};
    double value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value)) return BoxUnreadable{};
    return negative ? -value : value;
}

BaselineInput readBaselineInput(std::string_view capacity, std::string_view range, std::string_view distanceUnit,
                                char decimalSeparator) {
    BaselineInput input;
    auto capacityReading = readBaselineBox(capacity, decimalSeparator);
    auto rangeReading = readBaselineBox(range, decimalSeparator);
    bool capacityBad = std::holds_alternative<BoxUnreadable>(capacityReading);
    bool rangeBad = std::holds_alternative<BoxUnreadable>(rangeReading);
    if (capacityBad && rangeBad) {
        input.error = "Neither box holds a number. Enter plain figures, or leave a box empty.";
        return input;
    }
    if (capacityBad) {
        input.error = "The capacity isn\u2019t a number. Enter a plain figure such as 75.5, or leave the box empty.";
        return input;
    }
    if (rangeBad) {
        input.error = "The range isn\u2019t a number. Enter a plain figure such as 310, or leave the box empty.";
        return input;
    }
    BaselineValues values;
    if (auto* kwh = std::get_if<double>(&capacityReading)) values.capacityKwh = *kwh;
    if (auto* distance = std::get_if<double>(&rangeReading))
        values.rangeMiles = distanceUnit == "km" ? *distance / kKilometresPerMile : *distance;
    input.values = values;
    return input;
}

std::string capacityPlaceholder(std::optional<double> originalKwh) {
    if (originalKwh && *originalKwh > 0)
        return "Capacity in kWh \u2014 " + formatNumber(*originalKwh, 1) + " from table";
    return "Capacity in kWh (empty = table)";
}

std::string rangePlaceholder(std::string_view distanceUnit) {
    return "Range in " + std::string(distanceUnit) + " (empty = table)";
}

std::string baselineFooter(std::optional<std::string_view> carName, std::optional<std::string_view> vin) {
    std::string name = "this car";
    if (carName && !carName->empty())
        name = *carName;
    else if (vin)
        name = *vin;
    return "Your figures beat the reference table for " + name +
           " \u2014 capacity feeds the health %, range feeds the cross-check. Enter usable kWh (what the % gauge "
           "spans), not the gross nameplate figure. Leave a box empty to fall back to the table.";
}

}  // namespace qv::design
