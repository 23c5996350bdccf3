#include "app/settings/VehicleFacts.h"

#include "core/text/Format.h"

namespace qv::app::pages {

namespace {

design::QVTone stateTone(const std::optional<std::string>& state) {
    if (state == "online") return design::QVTone::Good;
    if (state == "asleep") return design::QVTone::Neutral;
    return design::QVTone::Warning;
}

}  // namespace

VehicleFacts vehicleFacts(const Vehicle& car) {
    VehicleFacts facts;
    const auto& name = car.name.wrappedValue;
    facts.name = name && !name->empty() ? *name : car.vin;
    facts.state = car.state.value_or("unknown");
    facts.stateTone = stateTone(car.state);
    facts.vin = car.vin;
    const auto& code = car.model.wrappedValue;
    facts.model = (code ? carModelName(std::string_view(*code)) : std::nullopt).value_or(std::string(kMissing));
    if (const auto& firmware = car.firmware.wrappedValue)
        facts.firmware = firmware->substr(0, firmware->find(' '));
    else
        facts.firmware = std::string(kMissing);
    facts.lastRead = formatAgo(car.last_seen);
    facts.removable = car.can_manage == true;
    return facts;
}

}  // namespace qv::app::pages
