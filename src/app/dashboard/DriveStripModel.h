#pragma once
// The live driving strip as plain values: the pulse of its live dot, the
// speed, the readout ladder (which readouts give way first when the strip is
// narrow), the destination pill's texts, the statistics of the running drive
// and the last-drive card's notice.

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/dashboard/DashFormat.h"
#include "core/model/Driving.h"
#include "core/model/Latest.h"
#include "core/text/FormatContext.h"

namespace qv::app::pages {

// ---- top row -------------------------------------------------------------------

// Seconds per pulse: 2.2 at standstill down to 0.7 at 80 mph and above.
double pulsePeriod(const DrivingInfo* driving);
// The speed's number in the member's unit; "—" without one.
std::string stripSpeedNumber(const DrivingInfo* driving, UnitChoice units);
std::string stripSpeedUnit(UnitChoice units);

// ---- readout ladder ------------------------------------------------------------

struct StripReadouts {
    std::optional<double> hottestMotor;  // °C
    std::optional<double> pedal;         // 0 … 100
    bool brake = false;
    std::optional<double> packTemp;  // °C
    bool heaterOn = false;
    bool climateOn = false;
    std::optional<std::string> gear;
    std::optional<double> driveMinutes;
    bool operator==(const StripReadouts&) const = default;
};
StripReadouts stripReadouts(const Latest* latest, const DrivingInfo* driving, double nowMs);

inline constexpr double kHotMotor = 85;
inline constexpr double kHotPack = 45;
// The order in which readout groups are given up ("meta", "pedal", "brake",
// "motor", "temp", "climate"; "-" matches none).
std::vector<std::string> ladderDropOrder(const StripReadouts& readouts);
// The groups that candidate `k` (0 … 7) hides.
std::set<std::string> ladderHidden(const StripReadouts& readouts, int k);

// "D · 1 h 12 min"; empty without gear and duration.
std::string stripMetaLine(const StripReadouts& readouts);

struct StripChip {
    enum class Kind { brake, motor, pack, heater, hvac };
    Kind kind;
    std::string label;
    bool hot = false;
    bool operator==(const StripChip&) const = default;
};
// The chips of one candidate, in order.
std::vector<StripChip> stripChips(const StripReadouts& readouts, const std::set<std::string>& hidden, UnitChoice units);

// ---- destination pill ------------------------------------------------------------

struct DestinationTexts {
    bool hasDestination = false;  // a destination with a name
    std::string name;
    std::string distance;                      // "8.4 mi" (may be empty)
    std::string delay;                         // "+4 min traffic" / "+4 min" (may be empty)
    std::optional<std::string> arrivalPrefix;  // "14 min · "
    std::optional<double> arrivalMinutes;
    std::optional<std::string> arrivalCharge;  // "34% on arrival (−12%)"
};
DestinationTexts destinationTexts(const DrivingInfo* driving, UnitChoice units, bool verbose);
// "59 min · ", "1 h 15 min · "; absent for minutes out of range.
std::optional<std::string> arrivalPrefix(double minutes);
// The time of arrival `minutes` after `nowMs`, in the locale's short time
// ("14:05", "2:05 PM"), with the month and day when it falls on another day
// ("Dec 29, 2:05 PM"). Never seconds: the text changes once a minute at most
// while the car drives.
std::string arrivalClock(double nowMs, double minutes, const FormatContext& context = {});

// ---- this drive ----------------------------------------------------------------

inline constexpr double kWideStripFrom = 670;  // strip width less its padding
bool stripIsWide(double stripWidth);

struct DriveFigures {
    std::optional<double> consumption;
    std::optional<double> distance;
    std::optional<double> average;
    std::optional<double> used;
};
DriveFigures thisDriveFigures(const DrivingInfo* driving, bool metric, double nowMs);

struct DriveStatCell {
    std::string value;
    std::string label;
    // Which figure it is, where the caption's word names several (the car
    // reports more than one range): the cell's tooltip and accessible
    // description. Empty for the others.
    std::string about = {};
    bool operator==(const DriveStatCell&) const = default;
};
// `fiveColumns`: the wide strip, which adds the outside temperature.
std::vector<DriveStatCell> thisDriveCells(const DrivingInfo* driving, const Latest* latest, UnitChoice units,
                                          bool fiveColumns, double nowMs);

// ---- last drive card -----------------------------------------------------------

std::string lastReportAge(std::optional<double> ms, double nowMs);
std::string lastDriveState(const DrivingInfo* driving);
std::string lastDriveNotice(const DrivingInfo* driving, double nowMs);

}  // namespace qv::app::pages
