#pragma once
// The drives page's totals row: distance, drives counted and time driving,
// with the energy used and the efficiency where the pack size allows them.

#include <optional>
#include <vector>

#include "app/kit/SummaryRowsModel.h"
#include "core/fields/FieldUnits.h"
#include "core/model/Drive.h"

namespace qv::app::pages {

// `scope`: the drives the totals are of; `counted`: the entries counted.
std::vector<design::SummaryCell> driveTotalsCells(const std::vector<Drive>& scope, std::size_t counted,
                                                  std::optional<double> packKwh, const fields::UnitPreferences& units);

}  // namespace qv::app::pages
