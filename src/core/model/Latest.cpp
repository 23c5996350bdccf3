#include "core/model/Latest.h"

#include <algorithm>
#include <chrono>

namespace qv {

const FieldEntry* Latest::entry(std::string_view name) const {
    if (!data) return nullptr;
    auto it = data->find(std::string(name));
    return it == data->end() ? nullptr : &it->second;
}

std::optional<double> Latest::number(std::string_view name) const {
    const FieldEntry* found = entry(name);
    if (!found || !found->v) return std::nullopt;
    if (const double* value = found->v->asNumber()) return *value;
    return std::nullopt;
}

std::optional<bool> Latest::boolean(std::string_view name) const {
    const FieldEntry* found = entry(name);
    if (!found || !found->v) return std::nullopt;
    if (const bool* value = found->v->asBool()) return *value;
    return std::nullopt;
}

std::optional<std::string> Latest::string(std::string_view name) const {
    const FieldEntry* found = entry(name);
    if (!found || !found->v) return std::nullopt;
    if (const std::string* value = found->v->asString()) return *value;
    return std::nullopt;
}

bool Latest::isCharging() const {
    auto state = string("DetailedChargeState");
    return state == "Charging" || state == "Starting";
}

std::optional<double> Latest::chargePower() const {
    if (!data || data->empty()) return std::nullopt;
    if (auto calculated = number("ChargePowerCalc")) return calculated;
    auto ac = number("ACChargingPower");
    auto dc = number("DCChargingPower");
    if (dc) {
        double a = ac.value_or(0);
        return a <= *dc ? *dc : a;
    }
    if (ac) return *ac <= 0 ? 0.0 : *ac;
    auto volts = number("ChargerVoltage");
    auto amps = number("ChargerActualCurrent");
    if (!volts || !amps) return std::nullopt;
    auto phases = number("ChargerPhases");
    double factor = phases && *phases > 1 ? *phases : 1;
    return *volts * *amps * factor / 1000;
}

std::optional<double> Latest::minutesToFull() const {
    auto hours = number("TimeToFullCharge");
    auto minutes = number("MinutesToFullCharge");
    std::optional<double> candidate;
    if (hours && minutes) {
        double hoursTs = entry("TimeToFullCharge")->ts.value_or(0);
        double minutesTs = entry("MinutesToFullCharge")->ts.value_or(0);
        candidate = hoursTs < minutesTs ? *minutes : *hours * 60;
    } else if (hours) {
        candidate = *hours * 60;
    } else {
        candidate = minutes;
    }
    if (candidate && *candidate > 0) return candidate;
    return std::nullopt;
}

std::optional<double> Latest::chargingEnergyIn() const {
    auto ac = number("ACChargingEnergyIn");
    auto dc = number("DCChargingEnergyIn");
    if (ac && dc) return std::max(*ac, *dc);
    return ac ? ac : dc;
}

bool Latest::isPackDataOlderThan(double minutes, double nowMs) const {
    std::optional<double> ts;
    for (auto name : {"PackCurrent", "PackVoltage"}) {
        const FieldEntry* found = entry(name);
        if (found && found->ts) {
            ts = found->ts;
            break;
        }
    }
    if (!ts) return false;
    return nowMs - *ts > minutes * 60000;
}

bool Latest::isPackDataOlderThan(double minutes) const {
    using namespace std::chrono;
    return isPackDataOlderThan(minutes, duration<double, std::milli>(system_clock::now().time_since_epoch()).count());
}

}  // namespace qv
