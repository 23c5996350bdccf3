#include "app/kit/AuxPower.h"

#include "core/text/Format.h"

namespace qv::design {

namespace {
using design::powerflow::estimateAuxSplit;
using design::powerflow::kStillThreshold;

std::string number(double value, int fractionDigits) { return formatNumber(value, fractionDigits); }

std::optional<double> packVoltage(const Latest* latest) {
    return latest ? latest->number("PackVoltage") : std::nullopt;
}

std::string laneLabel(const std::string& label) {
    if (label == "F") return "Front";
    if (label == "REL") return "Rear left";
    if (label == "RER") return "Rear right";
    return "Rear";
}

AuxBreakdownRow row(std::string label, bool on, std::optional<double> kw, bool kwKnown) {
    AuxBreakdownRow result{std::move(label), "off", on};
    if (on) result.value = kwKnown && kw ? number(*kw, 1) + " kW" : "on";
    return result;
}
}  // namespace

std::optional<double> packPowerFromSignals(const Latest* latest) {
    if (!latest) return std::nullopt;
    auto voltage = latest->number("PackVoltage");
    auto current = latest->number("PackCurrent");
    if (!voltage || !current) return std::nullopt;
    return *current * *voltage / -1000;
}

std::optional<double> motorPowerFromSignals(std::string_view suffix, const Latest* latest,
                                            std::optional<double> packVoltage) {
    if (!latest) return std::nullopt;
    std::string name(suffix);
    auto current = latest->number("DiMotorCurrent" + name);
    if (!current) return std::nullopt;
    auto voltage = latest->number("DiVBat" + name);
    if (!voltage) voltage = packVoltage;
    if (!voltage) return std::nullopt;
    return *current * *voltage / 1000;
}

std::vector<MotorLane> frontRearLanesFromSignals(const Latest* latest) {
    auto voltage = packVoltage(latest);
    std::vector<MotorLane> lanes;
    if (auto front = motorPowerFromSignals("F", latest, voltage)) lanes.push_back({"F", front});
    std::optional<double> rear;
    for (std::string_view suffix : {"R", "REL", "RER"}) {
        if (auto kw = motorPowerFromSignals(suffix, latest, voltage)) rear = rear.value_or(0) + *kw;
    }
    if (rear) lanes.push_back({"R", rear});
    return lanes;
}

std::optional<Aux> auxPowerFromSignals(const Latest* latest) {
    auto lanes = frontRearLanesFromSignals(latest);
    bool anyKw = false;
    double motors = 0;
    for (const auto& lane : lanes) {
        if (lane.kw) anyKw = true;
        motors += lane.kw.value_or(0);
    }
    if (!anyKw) return std::nullopt;
    auto pack = packPowerFromSignals(latest);
    if (!pack) return std::nullopt;
    Aux aux;
    aux.kw = std::max(*pack - motors, 0.0);
    aux.climate = latest->boolean("ClimateOn").value_or(false);
    aux.heater = latest->boolean("BatteryHeaterOn").value_or(false);
    return aux;
}

bool auxBreakdownActive(const std::optional<Aux>& aux, bool hasLanes) {
    if (!aux) return false;
    return aux->climate || aux->heater || (aux->kw && *aux->kw > kStillThreshold) || hasLanes;
}

void AuxPopoverState::click() {
    open = !open;
    pinned = open;
}

void AuxPopoverState::enter() { open = true; }

void AuxPopoverState::leave() {
    if (pinned) return;
    open = false;
}

void AuxPopoverState::dismiss() {
    open = false;
    pinned = false;
}

AuxBreakdownContent auxBreakdownContent(const Aux& aux, const std::vector<MotorLane>& lanes) {
    AuxBreakdownContent content;
    for (const auto& lane : lanes)
        content.motors.push_back(row(laneLabel(lane.label), lane.kw.has_value(), lane.kw, true));
    auto split = estimateAuxSplit(aux);
    bool known = aux.kw.has_value();
    content.rows.push_back(row("Battery heater", aux.heater, split.heater, known));
    content.rows.push_back(row("Climate", aux.climate, split.climate, known));
    content.rows.push_back(row("Other", true, split.base, known));
    if (aux.kw)
        content.footnote = number(*aux.kw, 1) +
                           " kW \u2014 Tesla reports no per-system wattage, so this is apportioned by what says it is "
                           "running.";
    else
        content.footnote = "Tesla reports no per-system wattage, and this car isn't reporting pack current either.";
    return content;
}

}  // namespace qv::design
