#pragma once
// The thin trend strip under a card's readouts: which of the side data's
// spark points it draws, and whether it has enough to draw at all.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/model/Envelope.h"
#include "core/model/SideData.h"

namespace qv::app::pages {

// The series' points in their order, or nothing (the strip's "no trend
// yet") when fewer than two of them carry a value.
std::optional<std::vector<SparkPoint>> sparkTrendPoints(const SideData* side, const std::string& signal);

}  // namespace qv::app::pages
