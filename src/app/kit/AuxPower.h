#pragma once
// How much of the battery's output goes to everything but the drive motors,
// and the texts of its breakdown. Power in kW, positive while the battery
// supplies power. Plain functions of the car's newest signals.

#include <optional>
#include <string>
#include <vector>

#include "app/design/PowerFlowModel.h"
#include "core/model/Latest.h"

namespace qv::design {

using design::powerflow::Aux;
using design::powerflow::MotorLane;

// The pack's own power: "PackCurrent" × "PackVoltage" / −1000 (the current
// is negative while the pack discharges).
std::optional<double> packPowerFromSignals(const Latest* latest);

// One motor's power from "DiMotorCurrent<suffix>" and "DiVBat<suffix>"
// (else the pack voltage).
std::optional<double> motorPowerFromSignals(std::string_view suffix, const Latest* latest,
                                            std::optional<double> packVoltage);
// "F" for the front motor, "R" for the sum of the rear ones.
std::vector<MotorLane> frontRearLanesFromSignals(const Latest* latest);
// The pack's power minus the motors', never below 0, with the climate and
// battery-heater flags; absent without motor or pack readings.
std::optional<Aux> auxPowerFromSignals(const Latest* latest);

// Whether the breakdown has anything to show.
bool auxBreakdownActive(const std::optional<Aux>& aux, bool hasLanes);

// Open and pinned state of the breakdown popover: hovering shows it, a
// click pins it so that leaving keeps it.
struct AuxPopoverState {
    bool open = false;
    bool pinned = false;

    void click();
    void enter();
    void leave();
    void dismiss();
};

struct AuxBreakdownRow {
    std::string label;
    std::string value;  // "off", "on" or "1.2 kW"
    bool on = false;
    bool operator==(const AuxBreakdownRow&) const = default;
};

struct AuxBreakdownContent {
    std::vector<AuxBreakdownRow> motors;  // empty: no motor section
    std::vector<AuxBreakdownRow> rows;    // battery heater, climate, other
    std::string footnote;
};

AuxBreakdownContent auxBreakdownContent(const Aux& aux, const std::vector<MotorLane>& lanes);

}  // namespace qv::design
