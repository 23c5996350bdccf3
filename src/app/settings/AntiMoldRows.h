#pragma once
// What the Anti Mold card shows of each car and what a change of it sends:
// the status words, the last-run line, the choices of the pickers (whole
// minutes), and how a reply from the server takes a row's place.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/model/Car.h"
#include "core/model/Lenient.h"

namespace qv::app::pages {

// "Wait" and "Run" in whole minutes, in the order shown.
const std::vector<int>& antiMoldDelayChoices();
const std::vector<int>& antiMoldRunChoices();
inline constexpr int kAntiMoldDefaultDelay = 1;
inline constexpr int kAntiMoldDefaultRun = 5;

struct AntiMoldAirChoice {
    const char* value;
    const char* label;
};
inline constexpr AntiMoldAirChoice kAntiMoldAirChoices[] = {{"fan", "Cabin air"}, {"warm", "Warm"}};

// A minute count as whole minutes (the fraction dropped), held to the range of
// an int; absent or not finite gives `fallback`.
int wholeMinutes(std::optional<double> minutes, int fallback);
// "10 min".
std::string minutesLabel(int minutes);

// The row's title and the words after it: "running · 7 min", "restoring
// climate · retrying", "waiting to start", or nothing.
std::string antiMoldTitle(const AntiMoldStatus& car);
std::optional<std::string> antiMoldStatusText(const AntiMoldStatus& car);
// "Last run 2h ago · After drive"; absent without a last run.
std::optional<std::string> antiMoldLastRunText(const AntiMoldStatus& car);
// What the card shows while the list is empty.
std::string antiMoldEmptyText(bool accountHasCars);

// One control's change, for that car alone.
std::map<std::string, JSONValue> antiMoldSwitchPatch(bool enabled);
std::map<std::string, JSONValue> antiMoldMinutesPatch(const char* key, int minutes);
std::map<std::string, JSONValue> antiMoldModePatch(const std::string& mode);

// The server's reply takes the row's place but keeps the row's name and
// rights; a reply for a car the list no longer holds changes nothing.
void mergeAntiMoldReply(std::vector<AntiMoldStatus>& rows, const AntiMoldStatus& reply);

inline constexpr const char* kAntiMoldSaved = "Anti Mold saved";
inline constexpr const char* kAntiMoldSaveFailedPrefix = "Could not save Anti Mold: ";
inline constexpr const char* kAntiMoldRunFailedPrefix = "Anti Mold: ";
inline constexpr const char* kAntiMoldStarted = "Anti Mold running";
inline constexpr const char* kAntiMoldStopped = "Anti Mold stopped \u2014 climate settings restored";

}  // namespace qv::app::pages
