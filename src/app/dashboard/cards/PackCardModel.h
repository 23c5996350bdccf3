#pragma once
// The live pack card's rules: the hottest module on a gauge, voltage and
// current with the power and the direction of the flow, the spread of the
// cell voltages with its verdict, and the pack's further facts.

#include <optional>
#include <string>
#include <vector>

#include "app/dashboard/DashFormat.h"
#include "app/dashboard/cards/PackRowsModel.h"
#include "core/model/Battery.h"
#include "core/model/Latest.h"

namespace qv::app::pages {

inline constexpr double kPackIdleKw = 0.05;  // within ±: at rest
inline constexpr double kGaugeFullCelsius = 60;
inline constexpr double kSpreadFullMv = 200;

enum class PackTempTone { Cold, Good, Warm, Hot };
enum class BalanceTone { Good, Warning, Critical };

struct PackRow {
    std::string label;
    std::string value;
    std::optional<std::string> note;
    bool first = false;
    bool operator==(const PackRow&) const = default;
};

struct CellBalance {
    std::int64_t spreadMv = 0;
    std::string spreadText;  // "42 mV"
    double fraction = 0;     // of the bar, 0…1
    BalanceTone tone = BalanceTone::Good;
    std::string sentence;  // "3.91 V – 3.952 V across a healthy range"
    bool operator==(const CellBalance&) const = default;
};

struct PackCardInputs {
    const Latest* latest = nullptr;
    const BatteryHealth* battery = nullptr;
    std::optional<std::string> carState;  // the selected car's own state
    UnitChoice units;
    double nowMs = 0;
};

struct PackCardView {
    double gaugeFraction = 0;  // "ModuleTempMax" over 60 °C, 0…1
    PackTempTone tempTone = PackTempTone::Good;
    std::string temperature;             // "—" when missing
    std::optional<std::string> minimum;  // "min 21 °C"
    std::string voltage;                 // "361.8"
    std::string current;                 // "47.2", without sign
    int direction = 0;                   // +1 out of the pack, −1 into it, 0 still
    bool resting = false;                // stale pack data: the state badge instead of the power
    std::string stateText;               // for the badge
    std::string power;                   // "−17.08 kW"
    bool powerIntoPack = false;          // in the charge colour
    std::string powerWord;               // "leaving the pack", "into the pack", "at rest", ""
    std::optional<CellBalance> balance;
    std::vector<PackRow> rows;
    bool operator==(const PackCardView&) const = default;
};

PackCardView packCardView(const PackCardInputs& inputs);

// mV, rounded half away from zero; absent without both voltages or past 64 bits.
std::optional<std::int64_t> cellSpreadMv(const Latest* latest);
PackTempTone packTempTone(std::optional<double> celsius);
BalanceTone balanceTone(std::int64_t spreadMv);
std::string balanceVerdict(std::int64_t spreadMv);

}  // namespace qv::app::pages
