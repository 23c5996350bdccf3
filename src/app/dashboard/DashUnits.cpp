#include "app/dashboard/DashFormat.h"
#include "app/services/Units.h"

namespace qv::app::pages {

UnitChoice unitChoiceOf(const AppModel& model) {
    const Units units(model);
    return UnitChoice{units.distanceUnit() == "km", units.temperatureUnit() == "F"};
}

}  // namespace qv::app::pages
