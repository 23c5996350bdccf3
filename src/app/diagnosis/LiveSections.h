#pragma once
// The rows of the cards drawn from the car's live values: "Battery cells",
// "Pack right now", "Drivetrain", the power-use card and "Service &
// lifetime", and the texts of the pack's position, interlock and range rows.

#include <optional>
#include <string>

#include "app/diagnosis/DiagnosisInputs.h"
#include "app/diagnosis/DiagnosisRowSpec.h"

namespace qv::app::pages {

// "—" for a streaming car, "streaming only" for one that does not stream.
std::string missingSignalText(const DiagnosisInputs& in);

std::optional<std::string> brickNumbersText(const DiagnosisInputs& in);
std::optional<std::string> moduleNumbersText(const DiagnosisInputs& in);
std::optional<std::string> interlockText(const DiagnosisInputs& in);
std::optional<Verdict> interlockVerdict(const DiagnosisInputs& in);
std::optional<DiagRowSpec> rangeEstimateRow(const DiagnosisInputs& in);

DiagRows batteryCellsRows(const DiagnosisInputs& in);
// "idle", "draining 1.2 kW", "charging 7.46 kW"; absent while the pack data are stale.
std::optional<std::string> packPowerText(const DiagnosisInputs& in);
DiagRows packNowRows(const DiagnosisInputs& in);

DiagRows drivetrainRows(const DiagnosisInputs& in);
struct PowerUseCard {
    std::string title;  // "Where the power goes" or "Drain while parked"
    DiagRows rows;
    std::optional<std::string> footnote;
};
PowerUseCard powerUseCard(const DiagnosisInputs& in);

DiagRows serviceLifetimeRows(const DiagnosisInputs& in);

}  // namespace qv::app::pages
