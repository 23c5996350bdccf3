#pragma once
// Texts and small figures of the Controls page's cards that need no widget:
// temperatures in the member's unit, the command rows' live hints, the
// availability of the update commands, the Anti Mold texts, the media texts
// and the seat levels.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Car.h"
#include "core/model/Event.h"
#include "core/model/Latest.h"

namespace qv::app::pages {

// "21.5 °C", "71 °F"; "—" when absent.
std::string formatTemp(std::optional<double> celsius, bool fahrenheit);
// Cut toward zero and held to the 64-bit range; NaN is 0.
std::string wholeNumberText(double value);

// The short live state beside a command row; absent for most commands.
std::optional<std::string> commandHint(std::string_view command, const Latest* latest, bool fahrenheit);
// The software update commands make sense only in some update states.
bool isCommandAvailable(std::string_view command, const Latest* latest);

// The commands the page's own controls cover (left out of the list while
// the member is not searching).
struct CoverInputs {
    const Latest* latest = nullptr;
    bool searching = false;
    bool permitted = false;
    bool mediaShown = false;  // the Media card with its controls
};
std::vector<std::string> coveredCommands(const CoverInputs& inputs);

bool hasLiveField(const Latest* latest, std::string_view name);
bool mediaAvailable(const Latest* latest);
bool mediaControlsEnabled(const Latest* latest, bool permitted);
bool isMediaPlaying(const Latest* latest);
double volumeMax(const Latest* latest);
std::optional<std::string> nowPlayingSubtitle(const Latest* latest);
std::string mediaTimeText(double milliseconds);

// Anti Mold: running when minutes are left.
struct AntiMoldTexts {
    std::string title;
    std::string status;
    bool operator==(const AntiMoldTexts&) const = default;
};
AntiMoldTexts antiMoldCardTexts(std::optional<std::int64_t> minutesLeft, const AntiMoldSummary* summary);
std::optional<std::int64_t> runningMinutes(const AntiMoldSummary* summary, double nowSeconds);

// Cabin temperature stepper: the value shown, its range and step, the label,
// and the Celsius a shown value stores.
struct TempStepper {
    double shown = 0;
    double lowest = 15;
    double highest = 28;
    double step = 0.5;
    std::string label;
};
TempStepper cabinStepper(double celsius, bool fahrenheit);
double storedCelsius(double shown, bool fahrenheit);

// Seats: the page's table, a level from a signal, the command of a bar.
struct SeatPos {
    int pos = 0;
    std::string label;
    std::string field;
    bool rear = false;
};
const std::vector<SeatPos>& seatTable();
int seatLevel(const Latest* latest, std::string_view signal);
bool ventilationAvailable(const Latest* latest);
struct SeatCommand {
    std::string command;
    std::map<std::string, JSONValue> args;
    std::string label;
    bool operator==(const SeatCommand&) const = default;
};
// `vent`: the cooler command (seats one higher); else the heater's.
SeatCommand seatCommand(const SeatPos& seat, bool vent, int target);
// A bar's tap: 0 when it is the current level, else that level.
int seatTarget(int bar, int current);

// The first five command events, in the model's order.
std::vector<AppEvent> recentCommandEvents(const std::vector<AppEvent>& events);

}  // namespace qv::app::pages
