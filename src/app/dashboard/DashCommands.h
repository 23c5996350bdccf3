#pragma once
// Whether the dashboard offers "Share" for the selected car. Whether it may
// command the car is one of the command rules (services/commands/).

#include "core/model/Car.h"

namespace qv::app::pages {

// An administrator, no car, or control of the car (an absent flag counts as control).
bool canControlSelectedCar(const Vehicle* car, bool isAdmin);

}  // namespace qv::app::pages
