#include "app/diagnosis/DiagnosisReadings.h"

#include <cmath>
#include <limits>

#include "core/text/Format.h"

namespace qv::app::pages {

using design::QVTone;

const std::vector<MotorPosition>& motorPositions() {
    static const std::vector<MotorPosition> positions{
        {"Front", "F"}, {"Rear", "R"}, {"Rear left", "REL"}, {"Rear right", "RER"}};
    return positions;
}

std::optional<int> brickSpreadMv(const DiagnosisInputs& in) {
    const auto max = in.number("BrickVoltageMax");
    const auto min = in.number("BrickVoltageMin");
    if (!max || !min) return std::nullopt;
    const double spread = std::round((*max - *min) * 1000);
    if (!std::isfinite(spread) || std::fabs(spread) > double(std::numeric_limits<int>::max())) return std::nullopt;
    return int(spread);
}

std::optional<double> packPowerKw(const DiagnosisInputs& in) {
    const auto volts = in.number("PackVoltage");
    const auto amps = in.number("PackCurrent");
    if (!volts || !amps) return std::nullopt;
    return *volts * *amps / -1000;
}

bool packBusy(const DiagnosisInputs& in) {
    if (!in.latest) return false;
    if (in.latest->isCharging()) return true;
    if (in.isTrue("BatteryHeaterOn")) return true;
    const auto speed = in.number("VehicleSpeed");
    return speed && *speed > 0;
}

bool isDriving(const DiagnosisInputs& in) { return in.driving && in.driving->driving == true; }

std::vector<MotorRead> motorReads(const DiagnosisInputs& in) {
    std::vector<MotorRead> reads;
    const auto pack = in.number("PackVoltage");
    for (const auto& position : motorPositions()) {
        const std::string suffix = position.suffix;
        const auto current = in.number("DiMotorCurrent" + suffix);
        if (!current) continue;
        MotorRead read;
        read.name = position.name;
        read.amps = *current;
        read.idle = std::fabs(*current) < 3;
        if (const auto volts = in.number("DiVBat" + suffix))
            read.kw = read.idle ? 0 : *current * *volts / 1000;
        else if (read.idle)
            read.kw = 0;
        else if (pack)
            read.kw = *current * *pack / 1000;
        read.heat = in.number("DiHeatsinkT" + suffix);
        read.stator = in.number("DiStatorTemp" + suffix);
        reads.push_back(std::move(read));
    }
    return reads;
}

std::string temperatureText(const DiagnosisInputs& in, std::optional<double> celsius) {
    if (!celsius) return std::string(kMissing);
    const bool fahrenheit = in.fahrenheit();
    const double shown = fahrenheit ? *celsius * 9 / 5 + 32 : *celsius;
    return formatNumber(shown) + " \u00b0" + (fahrenheit ? "F" : "C");
}

double coldReference(const DiagnosisInputs& in, bool front) {
    return design::coldPressureReference(in.latest, front).bar;
}

std::optional<Verdict> cellBalanceVerdict(std::optional<int> spreadMv) {
    if (!spreadMv) return std::nullopt;
    if (*spreadMv <= 29) return Verdict{QVTone::Good, "excellent balance"};
    if (*spreadMv <= 79) return Verdict{QVTone::Good, "healthy"};
    if (*spreadMv <= 149) return Verdict{QVTone::Warning, "uneven \u2014 watch this"};
    return Verdict{QVTone::Critical, "high imbalance \u2014 service check"};
}

std::optional<Verdict> moduleTempVerdict(std::optional<double> celsius, bool busy) {
    if (!celsius) return std::nullopt;
    if (*celsius < 35) return Verdict{QVTone::Good, "cool"};
    if (*celsius < 50) return Verdict{QVTone::Good, busy ? "normal while charging" : "normal"};
    if (*celsius < 58) return Verdict{QVTone::Warning, busy ? "hot \u2014 but working" : "hot at rest"};
    return Verdict{QVTone::Critical, "very hot"};
}

std::optional<Verdict> isolationVerdict(std::optional<double> kiloOhms) {
    if (!kiloOhms) return std::nullopt;
    if (*kiloOhms >= 2000) return Verdict{QVTone::Good, "no leakage"};
    if (*kiloOhms >= 500) return Verdict{QVTone::Warning, "reduced \u2014 keep an eye"};
    return Verdict{QVTone::Critical, "low \u2014 service"};
}

Verdict motorHeatVerdict(const MotorRead& motor) {
    double level = motor.heat.value_or(0);
    if (motor.stator && *motor.stator - 20 > level) level = *motor.stator - 20;
    if (level < 60) return {QVTone::Good, "cool"};
    if (level < 80) return {QVTone::Warning, "warm"};
    return {QVTone::Critical, "hot"};
}

}  // namespace qv::app::pages

namespace qv::app::pages {

TempTone classifyTemperature(std::optional<double> celsius, TempKind kind) {
    if (!celsius) return TempTone::None;
    if (*celsius < 12) return TempTone::Cold;
    const auto [ok, warm] = kind == TempKind::Pack       ? std::pair(35.0, 50.0)
                            : kind == TempKind::Inverter ? std::pair(55.0, 75.0)
                                                         : std::pair(70.0, 95.0);
    if (*celsius < ok) return TempTone::Ok;
    if (*celsius < warm) return TempTone::Warm;
    return TempTone::Hot;
}

std::string tempToneName(TempTone tone) {
    switch (tone) {
        case TempTone::Cold:
            return "cold";
        case TempTone::Ok:
            return "normal";
        case TempTone::Warm:
            return "warm";
        case TempTone::Hot:
            return "hot";
        case TempTone::None:
            break;
    }
    return "\u2014";
}

TempTone motorTempTone(std::optional<double> stator, std::optional<double> heatSink) {
    return stator ? classifyTemperature(stator, TempKind::Stator) : classifyTemperature(heatSink, TempKind::Inverter);
}

}  // namespace qv::app::pages
