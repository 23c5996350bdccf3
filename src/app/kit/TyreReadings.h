#pragma once
// A tyre judged against the cold pressure of its axle, as the dashboard's tyre
// card and the Diagnosis page both judge it: critical 0.4 bar or more under,
// a warning 0.2 bar under, 0.35 bar over or when the car itself warns.

#include <optional>
#include <string>
#include <vector>

#include "core/model/Latest.h"

namespace qv::design {

enum class TyreTone { None, Good, Warn, Crit };

struct TyreReading {
    std::string corner;              // "Fl", "Fr", "Rl", "Rr"
    std::optional<double> pressure;  // bar
    std::optional<double> delta;     // bar against the axle's reference
    TyreTone tone = TyreTone::None;
    bool operator==(const TyreReading&) const = default;
};

// A reference cold pressure and whether it is the door-card default.
struct ColdPressure {
    double bar = 0;
    bool isDefault = false;
    bool operator==(const ColdPressure&) const = default;
};

// 3.45 bar for a Cybertruck, else 2.9 bar.
double doorCardPressure(const Latest* latest);
// The car's own "TpmsRcpFront"/"TpmsRcpRear" when above 0, else the door card.
ColdPressure coldPressureReference(const Latest* latest, bool frontAxle);
TyreReading tireReading(const Latest* latest, const std::string& corner);
// The four corners in the order front left, front right, rear left, rear right.
std::vector<TyreReading> tireReadings(const Latest* latest);

}  // namespace qv::design

namespace qv::design {

// "Front left" for "Fl"; any other corner as it is.
std::string tyreCornerName(const std::string& corner);
// "+0.05 bar", "−0.2 bar" (a true minus sign), "Not reported" without a difference.
std::string tyreDifferenceText(std::optional<double> delta, const std::string& magnitudeText, const std::string& unit);
// "Adjust" for a warning, "Low" for a critical tyre, else nothing.
std::string tyreBadgeText(TyreTone tone);

}  // namespace qv::design
