#include "app/dashboard/cards/PackCardModel.h"

#include <algorithm>
#include <cmath>

#include "core/text/Format.h"

namespace qv::app::pages {

namespace {

constexpr double kColdBelow = 25;
constexpr double kWarmFrom = 40;
constexpr double kHotFrom = 50;

std::string magnitudeText(std::optional<double> value, int digits) {
    return value ? formatNumber(std::fabs(*value), digits) : std::string(kMissing);
}

std::string carStateText(const PackCardInputs& inputs) {
    std::string state;
    if (inputs.latest && inputs.latest->state && inputs.latest->state->v && inputs.latest->state->v->asString())
        state = *inputs.latest->state->v->asString();
    else
        state = inputs.carState.value_or("");
    return state.empty() ? "asleep" : state;
}

}  // namespace

std::optional<std::int64_t> cellSpreadMv(const Latest* latest) {
    if (!latest) return std::nullopt;
    const auto high = latest->number("BrickVoltageMax");
    const auto low = latest->number("BrickVoltageMin");
    if (!high || !low) return std::nullopt;
    return roundedWhole((*high - *low) * 1000);
}

PackTempTone packTempTone(std::optional<double> celsius) {
    if (!celsius) return PackTempTone::Good;
    if (*celsius < kColdBelow) return PackTempTone::Cold;
    if (*celsius < kWarmFrom) return PackTempTone::Good;
    if (*celsius < kHotFrom) return PackTempTone::Warm;
    return PackTempTone::Hot;
}

BalanceTone balanceTone(std::int64_t spreadMv) {
    if (spreadMv < 80) return BalanceTone::Good;
    if (spreadMv < 150) return BalanceTone::Warning;
    return BalanceTone::Critical;
}

std::string balanceVerdict(std::int64_t spreadMv) {
    if (spreadMv < 30) return "a very tight";
    if (spreadMv < 80) return "a healthy";
    if (spreadMv < 150) return "a widening";
    return "a wide";
}

PackCardView packCardView(const PackCardInputs& inputs) {
    PackCardView view;
    const Latest* latest = inputs.latest;
    const auto hottest = latest ? latest->number("ModuleTempMax") : std::nullopt;
    const auto coolest = latest ? latest->number("ModuleTempMin") : std::nullopt;
    view.gaugeFraction = hottest && std::isfinite(*hottest) ? std::clamp(*hottest / kGaugeFullCelsius, 0.0, 1.0) : 0.0;
    view.tempTone = packTempTone(hottest);
    view.temperature = temperatureText(hottest, inputs.units);
    if (coolest && (!hottest || *coolest != *hottest)) view.minimum = "min " + temperatureText(coolest, inputs.units);

    const auto voltage = latest ? latest->number("PackVoltage") : std::nullopt;
    view.voltage = voltage ? formatNumber(*voltage, 1) : std::string(kMissing);
    view.current = magnitudeText(latest ? latest->number("PackCurrent") : std::nullopt, 1);

    const auto power = packPowerKw(latest);
    const bool stale = latest && latest->isPackDataOlderThan(kPackStaleMinutes, inputs.nowMs);
    if (!stale && power && std::fabs(*power) > kPackIdleKw) view.direction = *power > 0 ? 1 : -1;
    view.resting = stale;
    view.stateText = carStateText(inputs);
    if (power) {
        const char* sign = *power > kPackIdleKw ? "\u2212" : *power < -kPackIdleKw ? "+" : "";
        view.power = sign + formatNumber(std::fabs(*power), 2) + " kW";
        view.powerIntoPack = *power < -kPackIdleKw;
        view.powerWord = *power > kPackIdleKw    ? "leaving the pack"
                         : *power < -kPackIdleKw ? "into the pack"
                                                 : "at rest";
    } else {
        view.power = std::string(kMissing);
    }

    if (const auto spread = cellSpreadMv(latest)) {
        CellBalance balance;
        balance.spreadMv = *spread;
        balance.spreadText = std::to_string(*spread) + " mV";
        balance.fraction = std::clamp(double(*spread) / kSpreadFullMv, 0.0, 1.0);
        balance.tone = balanceTone(*spread);
        balance.sentence = formatNumber(*latest->number("BrickVoltageMin"), 3) + " V \u2013 " +
                           formatNumber(*latest->number("BrickVoltageMax"), 3) + " V across " +
                           balanceVerdict(*spread) + " range";
        view.balance = balance;
    }

    const auto usable = inputs.battery ? inputs.battery->energy_left_kwh : std::nullopt;
    const auto nominal = latest ? latest->number("EnergyRemaining") : std::nullopt;
    if (usable)
        view.rows.push_back({"Energy in pack", formatNumber(*usable, 1) + " kWh", "usable \u00B7 BMS direct", true});
    else if (nominal)
        view.rows.push_back({"Energy in pack", formatNumber(*nominal, 1) + " kWh", "BMS nominal", true});
    if (usable && nominal)
        view.rows.push_back({"Reserve below 0%", formatNumber(*nominal - *usable, 1) + " kWh", "not drivable", false});
    if (const auto isolation = latest ? latest->number("IsolationResistance") : std::nullopt)
        view.rows.push_back({"Isolation resistance", formatNumber(*isolation) + " k\u03A9", std::nullopt, false});
    if (const auto bms = latest ? latest->string("BMSState") : std::nullopt; bms && !bms->empty())
        view.rows.push_back({"BMS state", *bms, std::nullopt, false});
    if (latest && latest->boolean("BatteryHeaterOn") == true)
        view.rows.push_back({"Battery heater", "On", std::nullopt, false});
    return view;
}

}  // namespace qv::app::pages
