#pragma once
// What the drive power bars show, apart from drawing them: the full scale,
// the fill, the kW figure and the per-motor segments. Power in kW, positive
// while the battery supplies power, negative while it takes power in.

#include <optional>
#include <string>
#include <vector>

#include "app/kit/AuxPower.h"
#include "core/model/Driving.h"
#include "core/model/Latest.h"

namespace qv::design {

// The kW at which one half of the bar is full: never below 60.
double powerBarScale(const DrivingInfo* info);

// The share of the whole bar the fill takes, 0 … 0.5 (one half each way).
double powerFillFraction(std::optional<double> power, double scale);
bool powerRegenerating(std::optional<double> power);
// "—", "−42 kW", "+12.5 kW", "0.4 kW".
std::string powerFigureText(std::optional<double> power);
// The dotted underline that says the figure opens a breakdown.
bool powerFigureUnderlined(const std::optional<Aux>& aux);

struct MotorSegment {
    std::string label;
    std::optional<double> kw;
    bool idle = false;
    bool regen = false;
    bool operator==(const MotorSegment&) const = default;
};

std::optional<MotorSegment> motorSegmentFromSignals(const std::string& label, std::string_view suffix,
                                                    const Latest* latest, std::optional<double> packVoltage);
// F, then RL and RR; or F and R when the car reports no separate rear motors.
std::vector<MotorSegment> motorLanesFromSignals(const Latest* latest);

// Each segment's share of the bar's width (summing to 1); a small motor
// keeps at least a readable share.
std::vector<double> motorSegmentShares(const std::vector<MotorSegment>& segments);
// "idle", "+1.2", "35.4".
std::string motorSegmentText(const MotorSegment& segment);

// How a segment's label and value share its inner width: the value first
// shrinks (to 70 % at most) beside the label; where the two still do not fit
// the label gives way; where the value fits not even alone, the label stands
// alone if it fits, else the segment stays empty. Nothing is ever cut.
struct SegmentTextFit {
    bool showLabel = true;
    bool showValue = true;
    double valueScale = 1;  // of the value's font size
    bool operator==(const SegmentTextFit&) const = default;
};
inline constexpr double kSegmentLabelGap = 5;
inline constexpr double kSegmentValueLeastScale = 0.7;
SegmentTextFit fitSegmentText(double room, double labelWidth, double valueWidth);

}  // namespace qv::design
