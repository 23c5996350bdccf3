#include "app/dashboard/DashCommands.h"

namespace qv::app::pages {

bool canControlSelectedCar(const Vehicle* car, bool isAdmin) { return isAdmin || !car || car->can_control != false; }

}  // namespace qv::app::pages
