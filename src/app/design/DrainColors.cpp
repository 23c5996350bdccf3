#include "app/design/DrainColors.h"

namespace qv::design {

Color drainShareColor(std::string_view id) {
    if (id == "asleep") return hexColor("#6366f1");
    if (id == "climate") return hexColor("#38bdf8");
    if (id == "heater") return hexColor("#fb923c");
    if (id == "sentry") return hexColor("#c084fc");
    if (id == "cabin") return hexColor("#facc15");
    return hexColor("#94a3b8");
}

}  // namespace qv::design
