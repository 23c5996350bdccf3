#pragma once
// The live readings the Diagnosis page derives from the latest values: the
// cell spread, the pack power and whether the pack works, one reading per
// drive motor and per tyre, and the temperature text of the member's unit.
// A signal counts only with the expected JSON kind; anything else is absent.

#include <optional>
#include <string>
#include <vector>

#include "app/diagnosis/DiagnosisInputs.h"
#include "app/diagnosis/DiagnosisRowSpec.h"
#include "app/kit/TyreReadings.h"

namespace qv::app::pages {

struct MotorRead {
    std::string name;
    double amps = 0;
    std::optional<double> kw;
    bool idle = false;
    std::optional<double> heat;    // inverter heat sink, °C
    std::optional<double> stator;  // °C
    bool operator==(const MotorRead&) const = default;
};

struct MotorPosition {
    const char* name;
    const char* suffix;
};
// Front, Rear, Rear left, Rear right.
const std::vector<MotorPosition>& motorPositions();

std::optional<int> brickSpreadMv(const DiagnosisInputs& in);
std::optional<double> packPowerKw(const DiagnosisInputs& in);
bool packBusy(const DiagnosisInputs& in);
bool isDriving(const DiagnosisInputs& in);
std::vector<MotorRead> motorReads(const DiagnosisInputs& in);
// "—", or the value in the member's unit, " °" and "C" or "F".
std::string temperatureText(const DiagnosisInputs& in, std::optional<double> celsius);

// The axle's cold reference in bar.
double coldReference(const DiagnosisInputs& in, bool front);

// The verdict rules of the live rows.
std::optional<Verdict> cellBalanceVerdict(std::optional<int> spreadMv);
std::optional<Verdict> moduleTempVerdict(std::optional<double> celsius, bool busy);
std::optional<Verdict> isolationVerdict(std::optional<double> kiloOhms);
// A stator counts twenty degrees lower than a heat sink.
Verdict motorHeatVerdict(const MotorRead& motor);

}  // namespace qv::app::pages

namespace qv::app::pages {

// The tone of a temperature, by the kind of part: every part is cold below
// 12 °C; a bound itself takes the hotter tone.
enum class TempTone { None, Cold, Ok, Warm, Hot };
enum class TempKind { Pack, Inverter, Stator };
TempTone classifyTemperature(std::optional<double> celsius, TempKind kind);
// "—", "cold", "normal", "warm", "hot".
std::string tempToneName(TempTone tone);
// A motor is judged on its stator when it has one, else on its heat sink.
TempTone motorTempTone(std::optional<double> stator, std::optional<double> heatSink);

}  // namespace qv::app::pages
