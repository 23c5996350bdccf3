#pragma once
// An automation read as a sentence: WHEN its trigger, IF its conditions, DO
// its actions. Pieces from the automation's own data are marked as values
// and drawn highlighted; the rest are connecting words. Reading never fails:
// a missing or mistyped key gives an empty or default piece.

#include <optional>
#include <string>
#include <vector>

#include "app/automations/RuleValues.h"
#include "core/model/Automation.h"
#include "core/model/ServerSettings.h"

namespace qv::app::pages {

struct Seg {
    std::string text;
    bool value = false;
    bool operator==(const Seg&) const = default;
};
using Segs = std::vector<Seg>;

struct AutoSentence {
    Segs when;
    Segs ifs;
    Segs thens;
};

// What the sentence is read with, besides the automation itself.
struct SentenceSources {
    const std::vector<Place>& places;
    const std::vector<CommandSpec>& commands;
    const std::vector<RuleDef>& rules;
    const std::optional<ServerSettings>& settings;
};

Segs triggerSegs(const RuleObject& trigger, const SentenceSources& sources);
Segs conditionSegs(const RuleObject& condition, const std::vector<Place>& places,
                   const std::optional<ServerSettings>& settings);
Segs actionSegs(const RuleObject& action, const std::vector<CommandSpec>& commands,
                const std::optional<ServerSettings>& settings);
AutoSentence automationSentence(const Automation& automation, const SentenceSources& sources);

Segs joinSegs(const std::vector<Segs>& lists, const std::string& separator);
std::string segsPlainText(const Segs& segs);
// The pieces as shown: cut with "…" after 200 characters, and free to wrap
// inside a run of 30 without a blank, so that a name of any length reads as
// a sentence in the room it has.
Segs shownSegs(Segs segs);
// The name of the place a geofence value names; "a place" when none does.
std::string placeName(const JSONValue* geofence, const std::vector<Place>& places);

}  // namespace qv::app::pages
