#pragma once
// The tyre card's content: each corner's pressure judged against the cold
// pressure of its axle, the caption naming the pressures it judged by, and
// the car's own count of tyres low on pressure.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "app/dashboard/cards/CardRows.h"
#include "app/kit/TyreReadings.h"
#include "core/model/Latest.h"

namespace qv::app::pages {

using design::ColdPressure;
using design::coldPressureReference;
using design::doorCardPressure;
using design::tireReading;
using design::TyreReading;
using design::TyreTone;

struct TyreCardContent {
    std::array<TyreReading, 4> tyres;
    std::array<std::string, 4> pressureTexts;  // in the member's unit, no unit
    std::string unit;                          // "psi", "kPa", "bar"
    std::string caption;
    std::optional<std::string> lowWarning;  // "2 tires low on pressure"
};

// The car's own count: its total when above 0, else its per-tyre warnings.
std::int64_t lowTireCount(const Latest* latest);
std::string tyreToneLabel(TyreTone tone);
// Absent when no corner has a pressure.
std::optional<TyreCardContent> tiresCard(const Latest* latest, const fields::UnitPreferences& units);

}  // namespace qv::app::pages
