#pragma once
// The vehicle card's rules: the car's identity rows from its signals, the
// battery report's nominal pack and the server's option, service and
// warranty records, and the active warranties' expiry dates.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/model/Battery.h"
#include "core/model/Extras.h"
#include "core/model/Latest.h"

namespace qv::app::pages {

using LabelledRows = std::vector<std::pair<std::string, std::string>>;

inline constexpr std::size_t kShownWarranties = 2;

struct VehicleCardInputs {
    std::optional<std::string> vin;  // of the selected car
    const Latest* latest = nullptr;
    const BatteryHealth* battery = nullptr;
    const Extras* extras = nullptr;
};

// The identity rows, then at most two warranty rows.
LabelledRows vehicleCardRows(const VehicleCardInputs& inputs);

// Every active warranty: its humanised type (else "Warranty") and the date
// part of its expiry ("—" when not a text).
LabelledRows warrantyRows(const Extras* extras);

// The name the options record gives the first object code with `prefix`
// ("$P" paint, "$W" wheels); a bare code text never names anything.
std::optional<std::string> optionCodeName(const Extras* extras, std::string_view prefix);

}  // namespace qv::app::pages
