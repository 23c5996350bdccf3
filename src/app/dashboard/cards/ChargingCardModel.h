#pragma once
// The charging card's content: the state (or, while charging, the supply,
// flow and pack tiles), whether the current control shows and its ceiling,
// and the detail rows. AC and DC differ in where voltage and current come from.

#include <optional>
#include <string>
#include <vector>

#include "app/dashboard/cards/CardRows.h"
#include "core/model/Latest.h"

namespace qv::app::pages {

struct ChargingTile {
    std::string value;
    std::string caption;
    bool operator==(const ChargingTile&) const = default;
};

struct AmpsControlState {
    std::optional<double> car;  // the current the car requests, whole amps
    double ceiling = 32;
    std::optional<double> kwPerAmp;
    bool operator==(const AmpsControlState&) const = default;
};

struct ChargingCardContent {
    bool charging = false;
    std::string status;               // shown when not charging
    std::vector<ChargingTile> tiles;  // supply, flow, pack while charging
    std::optional<AmpsControlState> amps;
    std::vector<CardRow> rows;
};

bool isDCCharging(const Latest* latest);
std::string chargingStatusText(const Latest* latest);
std::optional<double> chargeVoltage(const Latest* latest);
std::optional<double> chargeCurrent(const Latest* latest);
// The current control's top: the car's own maximum when it reports one of
// at least 5 A, else the larger of the requested current and 32 A.
double ampsCeiling(const Latest* latest);
std::vector<ChargingTile> chargingTiles(const Latest* latest);
std::vector<CardRow> chargingDetails(const Latest* latest, const fields::UnitPreferences& units);
ChargingCardContent chargingCard(const Latest* latest, const fields::UnitPreferences& units, bool canSendCommands);

}  // namespace qv::app::pages
