#pragma once
// What the top bar shows, as plain functions of the model's records: the
// greeting, the chips' names and accessibility labels, whether the control
// group is offered, and the state line under the bar (offline, last error).

#include <optional>
#include <string>

#include "core/model/Account.h"
#include "core/model/Car.h"

namespace qv::app::shell {

inline constexpr const char* kGreetingWelcome = "Welcome to Quorvel";
inline constexpr const char* kGreetingWaiting = "Waiting for your Tesla vehicles";

// "Waiting for your Tesla vehicles" once a Tesla account is connected (the
// summary says at least one), else "Welcome to Quorvel".
std::string greetingText(const std::optional<Summary>& summary);

// The car's name when present and not empty, else its VIN.
std::string carDisplayName(const Vehicle& car);
// The display name, ", ", and the car's state (nothing after the comma
// without one).
std::string chipAccessibleName(const Vehicle& car);

// What "Wake & read" says once the car's data is read again: the car as the
// server now sees it. A car that still sleeps is said so, with what to do.
std::string wakeResultText(const std::optional<Vehicle>& car);

// Wake, refresh and search are offered only with a Tesla connection that
// the summary confirms and a selected car.
bool showsControls(const std::optional<Summary>& summary, const std::optional<Vehicle>& selectedCar);

// The line under the bar: nothing, the last failure, or offline (the server
// gave no answer at all), which wins. Offline always has a sentence, even
// before any failure was worded.
struct TopBarStatus {
    enum class Kind { none, failure, offline };
    Kind kind = Kind::none;
    std::string headline;  // "Offline", or empty
    std::string sentence;
    std::string detail;

    bool operator==(const TopBarStatus&) const = default;
};
inline constexpr const char* kOfflineHeadline = "Offline";
inline constexpr const char* kOfflineSentence = "The server can't be reached.";
TopBarStatus topBarStatus(bool serverUnreachable, const std::optional<std::string>& lastError,
                          const std::string& lastErrorDetail);

}  // namespace qv::app::shell
