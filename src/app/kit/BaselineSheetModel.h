#pragma once
// The battery baseline sheet's rules apart from its widgets: how the two
// boxes are read, what is sent, and the sheet's texts.

#include <optional>
#include <string>
#include <string_view>

#include "app/kit/TypedNumber.h"

namespace qv::design {

inline constexpr double kKilometresPerMile = 1.609344;

struct BaselineValues {
    std::optional<double> capacityKwh;
    std::optional<double> rangeMiles;
    bool operator==(const BaselineValues&) const = default;
};

// What a box may hold: a pack's usable capacity, a car's full range in the
// member's unit. Outside it the figure is a typo, not a car.
struct BaselineBounds {
    double least = 0;
    double most = 0;
};
inline constexpr BaselineBounds kCapacityBounds{1, 250};     // kWh
inline constexpr BaselineBounds kRangeBoundsMiles{1, 1000};  // mi
inline constexpr BaselineBounds kRangeBoundsKm{1, 1600};     // km
BaselineBounds rangeBounds(std::string_view distanceUnit);

// Either the values to send, or why not: a message for each box that holds
// no number or one outside its bounds (shown beside the box), and `error`,
// the two together.
struct BaselineInput {
    std::optional<BaselineValues> values;
    std::string capacityError;
    std::string rangeError;
    std::string error;
};
BaselineInput readBaselineInput(std::string_view capacity, std::string_view range, std::string_view distanceUnit,
                                char decimalSeparator = '.');

std::string capacityPlaceholder(std::optional<double> originalKwh);
std::string rangePlaceholder(std::string_view distanceUnit);
// The car's name, else its VIN, else "this car".
std::string baselineFooter(std::optional<std::string_view> carName, std::optional<std::string_view> vin);

inline constexpr std::string_view kBaselineTitle = "Battery baseline";
inline constexpr std::string_view kBaselineSection = "\u201cWhen new\u201d baseline";
inline constexpr std::string_view kBaselineErrorTitle = "Couldn\u2019t save the baseline";
inline constexpr std::string_view kBaselineErrorFallback = "Please try again.";

}  // namespace qv::design
