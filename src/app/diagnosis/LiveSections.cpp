#include "app/diagnosis/LiveSections.h"

#include <algorithm>
#include <cmath>

#include "app/diagnosis/DiagnosisReadings.h"
#include "app/model/ReadableText.h"
#include "core/model/Derived.h"
#include "core/text/Format.h"

namespace qv::app::pages {
namespace {

using design::QVTone;

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// A position as a whole number; a value without a whole form counts as absent.
std::optional<long long> position(std::optional<double> value) {
    if (!value || !std::isfinite(*value) || std::fabs(*value) > 9.0e18) return std::nullopt;
    return static_cast<long long>(std::trunc(*value));
}

std::optional<std::string> positionsText(std::optional<double> first, std::optional<double> second) {
    const auto a = position(first);
    if (!a) return std::nullopt;
    const auto b = position(second);
    return "#" + std::to_string(*a) + " \u00b7 #" + (b ? std::to_string(*b) : std::string("?"));
}

std::string temperature(const DiagnosisInputs& in, std::optional<double> celsius) {
    return temperatureText(in, celsius);
}

std::vector<std::string> activeConsumers(const DiagnosisInputs& in) {
    std::vector<std::string> list;
    const bool sentry = in.isTrue("SentryMode") || lowered(in.text("SentryMode").value_or("")) == "on";
    if (sentry) list.push_back("Sentry");
    const bool climate = in.isTrue("ClimateOn");
    const bool preconditioning = in.isTrue("PreconditioningEnabled");
    if (climate) list.push_back("Climate");
    if (preconditioning) list.push_back("Preconditioning");
    if (!climate && !preconditioning && in.text("CabinOverheatProtectionMode") == "On")
        list.push_back("Cabin protection");
    if (in.isTrue("UserPresent")) list.push_back("Someone in the car");
    if (in.isTrue("BatteryHeaterOn")) list.push_back("Battery heater");
    return list;
}

std::string joined(const std::vector<std::string>& parts, const std::string& separator) {
    std::string text;
    for (const auto& part : parts) text += (text.empty() ? "" : separator) + part;
    return text;
}

}  // namespace

std::string missingSignalText(const DiagnosisInputs& in) {
    return in.streamsData() ? std::string(kMissing) : "streaming only";
}

std::optional<std::string> brickNumbersText(const DiagnosisInputs& in) {
    return positionsText(in.number("NumBrickVoltageMin"), in.number("NumBrickVoltageMax"));
}

std::optional<std::string> moduleNumbersText(const DiagnosisInputs& in) {
    return positionsText(in.number("NumModuleTempMax"), in.number("NumModuleTempMin"));
}

std::optional<std::string> interlockText(const DiagnosisInputs& in) {
    if (const auto text = in.text("Hvil"); text && !text->empty()) {
        auto words = humanizedText(*text);
        if (!words.empty()) return words;
        return std::nullopt;
    }
    if (in.isTrue("Hvil")) return "True";
    return std::nullopt;
}

std::optional<Verdict> interlockVerdict(const DiagnosisInputs& in) {
    std::optional<std::string> judged = in.text("Hvil");
    if (!judged && in.isTrue("Hvil")) judged = "true";
    if (!judged) return std::nullopt;
    if (lowered(*judged).find("fault") != std::string::npos) return Verdict{QVTone::Critical, "fault"};
    return Verdict{QVTone::Good, "closed"};
}

std::optional<DiagRowSpec> rangeEstimateRow(const DiagnosisInputs& in) {
    const auto rated = in.number("RatedRange");
    const auto estimated = in.number("EstBatteryRange");
    if (!rated || !estimated || *rated < 5) return std::nullopt;
    const long long deviation = std::llround((*estimated - *rated) / *rated * 100);
    DiagRowSpec row{"Estimated vs rated range", std::nullopt, std::nullopt, std::nullopt};
    const auto units = in.units();
    const auto shown = fields::serverUnitToUserUnits("mi", units, *estimated);
    row.value = formatNumber(shown.value) + " " + shown.unit;
    row.note = (deviation >= 0 ? "+" : "") + withTrueMinus(formatNumber(double(deviation), 0)) + "%";
    if (deviation < -20)
        row.verdict = Verdict{QVTone::Warning, "driving heavy"};
    else if (deviation >= 6)
        row.verdict = Verdict{QVTone::Good, "efficient"};
    else
        row.verdict = Verdict{QVTone::Good, "as rated"};
    return row;
}

DiagRows batteryCellsRows(const DiagnosisInputs& in) {
    DiagRows rows;
    const auto spread = brickSpreadMv(in);
    rows.push_back({"Cell brick spread", spread ? std::to_string(*spread) + " mV" : missingSignalText(in), std::nullopt,
                    cellBalanceVerdict(spread)});
    const auto max = in.number("BrickVoltageMax");
    const auto min = in.number("BrickVoltageMin");
    rows.push_back(
        {"Strongest \u00b7 weakest brick",
         max && min ? std::optional(formatNumber(*max, 3) + " V \u00b7 " + formatNumber(*min, 3) + " V") : std::nullopt,
         std::nullopt, std::nullopt});
    const auto hottest = in.number("ModuleTempMax");
    rows.push_back({"Module temperature",
                    hottest ? temperature(in, in.number("ModuleTempMin")) + " \u2013 " + temperature(in, hottest)
                            : missingSignalText(in),
                    std::nullopt, moduleTempVerdict(hottest, packBusy(in))});
    const auto iso = in.number("IsolationResistance");
    rows.push_back({"Isolation resistance", iso ? formatNumber(*iso) + " k\u03a9" : missingSignalText(in), std::nullopt,
                    isolationVerdict(iso)});
    const auto bms = in.text("BMSState");
    rows.push_back({"BMS state", bms ? std::optional(humanizedText(*bms)) : std::nullopt, std::nullopt, std::nullopt});
    rows.push_back({"Weakest \u00b7 strongest brick", brickNumbersText(in), std::nullopt, std::nullopt});
    rows.push_back({"Hottest \u00b7 coolest module", moduleNumbersText(in), std::nullopt, std::nullopt});
    rows.push_back({"HV interlock", interlockText(in), std::nullopt, interlockVerdict(in)});
    if (auto range = rangeEstimateRow(in)) rows.push_back(std::move(*range));
    rows.push_back({"Battery heater", in.isTrue("BatteryHeaterOn") ? "On" : "Off", std::nullopt, std::nullopt});
    return rows;
}

std::optional<std::string> packPowerText(const DiagnosisInputs& in) {
    if (in.packDataStale()) return std::nullopt;
    const auto power = packPowerKw(in);
    if (!power) return std::nullopt;
    if (std::fabs(*power) < 0.05) return "idle";
    return std::string(*power > 0 ? "draining " : "charging ") + formatNumber(std::fabs(*power), 2) + " kW";
}

DiagRows packNowRows(const DiagnosisInputs& in) {
    DiagRows rows;
    const auto volts = in.number("PackVoltage");
    rows.push_back(
        {"Pack voltage", volts ? formatNumber(*volts, 1) + " V" : missingSignalText(in), std::nullopt, std::nullopt});
    const auto amps = in.number("PackCurrent");
    rows.push_back({"Pack current", amps ? std::optional(withTrueMinus(formatNumber(*amps, 1)) + " A") : std::nullopt,
                    std::nullopt, std::nullopt});
    if (auto power = packPowerText(in)) rows.push_back({"Pack power", std::move(*power), std::nullopt, std::nullopt});
    DiagRowSpec energy{"Energy remaining", std::nullopt, std::nullopt, std::nullopt};
    if (const auto direct = in.number("EnergyRemaining")) {
        energy.value = formatNumber(*direct, 1) + " kWh";
        energy.note = "BMS direct";
    } else if (in.battery && in.battery->energy_left_kwh) {
        energy.value = formatNumber(*in.battery->energy_left_kwh, 1) + " kWh";
        energy.note = "derived";
    }
    rows.push_back(std::move(energy));
    const auto measured = in.battery ? in.battery->measuredKwh : std::nullopt;
    const auto original = in.battery ? in.battery->originalKwh : std::nullopt;
    rows.push_back({"Usable capacity",
                    measured && original
                        ? std::optional(formatNumber(*measured, 1) + " kWh of " + formatNumber(*original, 1) + " new")
                        : std::nullopt,
                    std::nullopt, std::nullopt});
    std::optional<std::string> whenNew;
    if (original) {
        whenNew = formatNumber(*original, 1) + " kWh";
        if (in.battery->nominal && in.battery->nominal->cells)
            whenNew = *whenNew + " \u00b7 " + *in.battery->nominal->cells;
    }
    rows.push_back({"When new", whenNew, std::nullopt, std::nullopt});
    return rows;
}

DiagRows drivetrainRows(const DiagnosisInputs& in) {
    DiagRows rows;
    const auto motors = motorReads(in);
    double totalKw = 0;
    for (const auto& motor : motors) {
        totalKw += motor.kw.value_or(0);
        std::vector<std::string> parts;
        if (motor.idle)
            parts.push_back("idle");
        else if (motor.kw)
            parts.push_back(formatNumber(std::fabs(*motor.kw), 1) + " kW \u00b7 " + formatNumber(motor.amps) + " A");
        else
            parts.push_back(formatNumber(motor.amps) + " A");
        if (motor.heat) parts.push_back(temperature(in, motor.heat));
        rows.push_back({motor.name + " motor", joined(parts, " \u00b7 "),
                        motor.stator ? std::optional("stator " + temperature(in, motor.stator)) : std::nullopt,
                        motorHeatVerdict(motor)});
    }
    if (motors.empty())
        rows.push_back({"Per-motor load",
                        in.streamsData() ? "waiting for data \u2014 appears while driving" : "streaming only",
                        std::nullopt, std::nullopt});
    const auto pack = packPowerKw(in);
    if (isDriving(in) && pack)
        rows.push_back({"Everything else (aux)", formatNumber(std::max(*pack - totalKw, 0.0), 2) + " kW", std::nullopt,
                        std::nullopt});
    return rows;
}

PowerUseCard powerUseCard(const DiagnosisInputs& in) {
    PowerUseCard card;
    const bool driving = isDriving(in);
    card.title = driving ? "Where the power goes" : "Drain while parked";
    const auto pack = packPowerKw(in);
    const auto draw = in.number("PowerDraw");
    std::optional<std::string> drawNow;
    if (!in.packDataStale()) {
        if (pack)
            drawNow = formatNumber(std::fabs(*pack), 2) + " kW";
        else if (draw && *draw > 0)
            drawNow = formatNumber(*draw, 2) + " kW";
        else
            drawNow = "nothing measurable";
    }
    if (drawNow)
        card.rows.push_back({driving ? "Total from pack" : "Drawing now", drawNow, std::nullopt, std::nullopt});
    const auto consumers = activeConsumers(in);
    card.rows.push_back(
        {"Active consumers", consumers.empty() ? "none" : joined(consumers, " \u00b7 "), std::nullopt, std::nullopt});
    const bool drawing = pack ? *pack > 0.02 : (draw && *draw > 0.02);
    if (!driving && !in.packDataStale() && consumers.empty() && drawing)
        card.footnote = "Something draws with no obvious consumer \u2014 usually connectivity/computer idle load.";
    return card;
}

DiagRows serviceLifetimeRows(const DiagnosisInputs& in) {
    DiagRows rows;
    if (in.isTrue("ServiceMode"))
        rows.push_back({"Service mode", "ON", std::nullopt, Verdict{QVTone::Warning, "in service"}});
    else
        rows.push_back({"Service mode", "Off", std::nullopt, std::nullopt});
    std::optional<std::string> status;
    if (in.extras && in.extras->service && in.extras->service->data)
        if (const auto* object = in.extras->service->data->asObject())
            if (const auto found = object->find("service_status"); found != object->end())
                if (const auto* text = found->second.asString()) status = humanizedText(*text);
    rows.push_back({"Service status", status, std::nullopt, std::nullopt});
    std::string version = in.text("SoftwareUpdateVersion").value_or("");
    const auto first = version.find_first_not_of(" \t\n\r");
    version = first == std::string::npos ? "" : version.substr(first, version.find_last_not_of(" \t\n\r") - first + 1);
    rows.push_back(
        {"Software", version.empty() ? "up to date" : "update " + version + " waiting", std::nullopt, std::nullopt});
    if (const auto used = in.number("LifetimeEnergyUsed")) {
        const std::string text =
            *used >= 1000 ? formatRoundedDecimal(*used / 1000, 2) + " MWh" : formatRoundedDecimal(*used, 0) + " kWh";
        rows.push_back({"Lifetime energy", text + " used", std::nullopt, std::nullopt});
        const auto regen = in.number("LifetimeEnergyGainedRegen");
        if (*used > 0 && regen)
            rows.push_back({"Regen recovered",
                            formatNumber(*regen) + " kWh \u00b7 " + formatNumber(*regen / *used * 100, 1) + "%",
                            std::nullopt, Verdict{QVTone::Good, "free energy"}});
    }
    return rows;
}

}  // namespace qv::app::pages
