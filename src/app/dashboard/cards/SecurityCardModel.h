#pragma once
// The two small read-only cards: security (lock, Sentry and driver badges,
// doors, frunk, trunk, windows, valet and remote start) and status (state,
// lock, odometer and firmware).

#include <optional>
#include <string>
#include <vector>

#include "app/dashboard/cards/CardRows.h"
#include "app/kit/Tones.h"
#include "core/model/Car.h"
#include "core/model/Latest.h"

namespace qv::app::pages {

struct CardBadge {
    std::string text;
    design::QVTone tone = design::QVTone::Neutral;
    bool operator==(const CardBadge&) const = default;
};

struct SecurityCardContent {
    std::vector<CardBadge> badges;
    std::vector<CardRow> rows;
};

// Whether Sentry mode is on: a text other than "off", "idle" or empty (any
// case), or a bool; nothing for another type or no signal.
std::optional<bool> sentryState(const Latest* latest);
// The "DoorState" object; nothing for any other type.
const JSONValue::Object* doorStates(const Latest* latest);
std::string openDoorsText(const JSONValue::Object& doors);
std::optional<std::string> openWindowsText(const Latest* latest);
// "DriverFront" -> "Driver Front"; a run of capitals stays together.
std::string spacedWords(const std::string& text);

std::vector<CardBadge> securityBadges(const Latest* latest);
std::vector<CardRow> securityRows(const Latest* latest);
SecurityCardContent securityCard(const Latest* latest);

std::vector<CardRow> statusRows(const Latest* latest, const Vehicle* car, const fields::UnitPreferences& units);

}  // namespace qv::app::pages
