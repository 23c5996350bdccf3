#include "app/kit/BaselineSheetModel.h"

#include "core/text/Format.h"

namespace qv::design {

BaselineBounds rangeBounds(std::string_view distanceUnit) {
    return distanceUnit == "km" ? kRangeBoundsKm : kRangeBoundsMiles;
}

namespace {
// Why a box cannot be sent, or "" when it can (empty, or a figure in bounds).
std::string baselineBoxError(const BoxReading& reading, BaselineBounds bounds, std::string_view unit,
                             std::string_view example) {
    if (std::holds_alternative<BoxUnreadable>(reading))
        return "Not a number. Enter a plain figure such as " + std::string(example) + ", or leave the box empty.";
    if (const auto* value = std::get_if<double>(&reading); value && (*value < bounds.least || *value > bounds.most))
        return "Enter " + formatNumber(bounds.least) + " to " + formatNumber(bounds.most) + " " + std::string(unit) +
               ", or leave the box empty.";
    return {};
}
}  // namespace

BaselineInput readBaselineInput(std::string_view capacity, std::string_view range, std::string_view distanceUnit,
                                char decimalSeparator) {
    BaselineInput input;
    const auto capacityReading = readTypedNumber(capacity, decimalSeparator);
    const auto rangeReading = readTypedNumber(range, decimalSeparator);
    input.capacityError = baselineBoxError(capacityReading, kCapacityBounds, "kWh", "75.5");
    input.rangeError = baselineBoxError(rangeReading, rangeBounds(distanceUnit), distanceUnit, "310");
    if (!input.capacityError.empty()) input.error = "Capacity: " + input.capacityError;
    if (!input.rangeError.empty()) input.error += (input.error.empty() ? "" : " ") + ("Range: " + input.rangeError);
    if (!input.error.empty()) return input;
    BaselineValues values;
    if (const auto* kwh = std::get_if<double>(&capacityReading)) values.capacityKwh = *kwh;
    if (const auto* distance = std::get_if<double>(&rangeReading))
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
