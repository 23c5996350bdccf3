#include "app/drives/DriveTotals.h"

#include "app/model/DriveScope.h"
#include "app/model/DriveTexts.h"
#include "core/text/Format.h"

namespace qv::app::pages {

std::vector<design::SummaryCell> driveTotalsCells(const std::vector<Drive>& scope, std::size_t counted,
                                                  std::optional<double> packKwh, const fields::UnitPreferences& units) {
    std::vector<std::optional<design::SummaryCell>> cells{
        design::SummaryCell{QString::fromStdString(formatDriveDistance(scopeDistance(scope), units)), std::nullopt,
                            QStringLiteral("distance")},
        design::SummaryCell{QString::number(counted), std::nullopt, QStringLiteral("drives")},
        design::SummaryCell{QString::fromStdString(formatDriveDuration(scopeDuration(scope))), std::nullopt,
                            QStringLiteral("time driving")},
    };
    if (const double energy = scopeEnergyKwh(scope, packKwh); energy > 0)
        cells.push_back(design::SummaryCell{QString::fromStdString(formatNumber(energy, 1)), QStringLiteral("kWh"),
                                            QStringLiteral("energy used")});
    if (const auto consumption = scopeConsumption(scope, packKwh, units.distance == "km"))
        cells.push_back(design::SummaryCell{QString::fromStdString(formatNumber(*consumption, 0)),
                                            QString::fromStdString("Wh/" + units.distance),
                                            QStringLiteral("efficiency")});
    return design::compactSummaryCells(cells);
}

}  // namespace qv::app::pages
