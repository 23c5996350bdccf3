#include "app/shell/TopBarLogic.h"

namespace qv::app::shell {

std::string greetingText(const std::optional<Summary>& summary) {
    if (summary && summary->tesla_setup && summary->tesla_setup->connected_accounts >= 1) return kGreetingWaiting;
    return kGreetingWelcome;
}

std::string carDisplayName(const Vehicle& car) {
    if (car.name.wrappedValue && !car.name.wrappedValue->empty()) return *car.name.wrappedValue;
    return car.vin;
}

std::string chipAccessibleName(const Vehicle& car) { return carDisplayName(car) + ", " + car.state.value_or(""); }

bool showsControls(const std::optional<Summary>& summary, const std::optional<Vehicle>& selectedCar) {
    const bool connected = summary && summary->tesla && summary->tesla->connected.value_or(false);
    return connected && selectedCar.has_value();
}

}  // namespace qv::app::shell
