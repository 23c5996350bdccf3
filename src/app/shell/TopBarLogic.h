#pragma once
// What the top bar shows, as plain functions of the model's records: the
// greeting, the chips' names and accessibility labels, whether the control
// group is offered.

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

// Wake, refresh and search are offered only with a Tesla connection that
// the summary confirms and a selected car.
bool showsControls(const std::optional<Summary>& summary, const std::optional<Vehicle>& selectedCar);

}  // namespace qv::app::shell
