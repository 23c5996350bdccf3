#pragma once
// The colours of the shares of a car's standing-still loss, the same in
// every appearance: asleep, climate, battery heater, sentry, cabin
// protection, and the computer and the rest.

#include <string_view>

#include "app/design/Colors.h"

namespace qv::design {

// By the share's id ("asleep", "climate", "heater", "sentry", "cabin",
// "other"); grey for any other id.
Color drainShareColor(std::string_view id);

}  // namespace qv::design
