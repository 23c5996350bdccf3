#pragma once
// The rows of the cards drawn from the thirty days of history: "Since last
// week", "Battery habits", "Charging", "Driving" and "Sleep &
// connectivity". Each builder gives nothing without a history, or when it has
// nothing to show.

#include <optional>
#include <string>
#include <vector>

#include "app/diagnosis/DiagnosisInputs.h"
#include "app/diagnosis/DiagnosisRowSpec.h"

namespace qv::app::pages {

std::optional<DiagRows> sinceLastWeekRows(const DiagnosisInputs& in);
std::optional<DiagRows> batteryHabitsRows(const DiagnosisInputs& in);
std::optional<DiagRows> chargingRows(const DiagnosisInputs& in);
std::optional<DiagRows> drivingRows(const DiagnosisInputs& in);

// Watt-hours per kilometre or per mile over drives with energy; absent at
// half a mile or less.
std::optional<double> drivesConsumption(const std::vector<Drive>& drives, bool kilometres);
// Of one drive over more than a mile.
std::optional<double> driveConsumption(const Drive& drive, bool kilometres);
// Mean of the hottest-module samples in [from, to).
std::optional<double> averagePackTemperature(const DiagnosisHistory& history, double fromMs, double toMs);

struct StateShares {
    int online = 0;
    int asleep = 0;
    int offline = 0;
    int wakeUps = 0;
    bool operator==(const StateShares&) const = default;
};
// "Vehicle Asleep" reads "asleep"; an empty state "unknown".
std::string normalizedState(const std::optional<std::string>& state);
std::optional<StateShares> stateShares(const DiagnosisInputs& in);
DiagRows sleepRows(const StateShares& shares);

// The trend card: which charts it holds, in order; empty means no card.
struct TrendChart {
    std::string title;
    std::string note;
    std::string series;
    double bandLow = 0;
    double bandHigh = 0;
    std::string suffix;  // after a value under the pointer; none: a temperature in the member's unit
    bool operator==(const TrendChart&) const = default;
};
struct TrendCorner {
    std::string suffix;  // "Fl"
    std::string label;   // "FL"
    bool front = true;
    double bandLow = 0;
    double bandHigh = 0;
    bool operator==(const TrendCorner&) const = default;
};
struct TrendCard {
    std::vector<TrendChart> charts;
    std::vector<TrendCorner> corners;  // the tyre block, empty when it is left out
    bool shown() const { return !charts.empty() || !corners.empty(); }
    bool operator==(const TrendCard&) const = default;
};
TrendCard trendCard(const DiagnosisInputs& in);

}  // namespace qv::app::pages
