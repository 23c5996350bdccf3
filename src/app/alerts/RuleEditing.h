#pragma once
// The rule list's logic without widgets: groups in server order, whether a
// rule is on, thresholds shown and stored in the member's units, suggested
// thresholds, and "All"/"None" of a group.
//
// Thresholds are stored in mph for "mph" rules whatever the member's units,
// and in the member's own units for "dist" and "press" rules; suggestions of
// those two are given in kilometres and bar.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/model/NotifyRules.h"

namespace qv::app::pages {

using RuleValues = std::map<std::string, JSONValue>;

struct MemberUnits {
    std::string distance = "mi";   // "km" or "mi"
    std::string pressure = "psi";  // "bar", "kPa" or "psi"
};

// Groups in the order they first appear; a rule without one is in "Other".
std::vector<std::pair<std::string, std::vector<RuleDef>>> ruleGroups(const std::vector<RuleDef>& defs);

bool isThresholdRule(const RuleDef& def);
// A switch rule is on only while its value is true; a threshold rule only
// while its value is a number above 0.
bool isRuleOn(const RuleDef& def, const RuleValues& values);

std::string unitLabel(const RuleDef& def, const MemberUnits& units);
double displayValue(const RuleDef& def, double stored, const MemberUnits& units);
// Converted to what is stored, rounded to 2 decimals (halves away from zero).
double storedValue(const RuleDef& def, double typed, const MemberUnits& units);
double suggestedValue(const RuleDef& def, const MemberUnits& units);

// The field's text: empty for 0, a missing value or one that is no number.
std::string thresholdText(const RuleDef& def, const RuleValues& values, const MemberUnits& units);

// The figures a threshold may take, in the unit the field shows; 0 (or an
// empty field) always turns the rule off. Percentages 1 to 100, speeds,
// distances and tyre pressures within what a car reaches, hours 1 to 23;
// any other unit a positive figure below a million.
struct ThresholdRange {
    double low = 0;
    double high = 0;
    bool operator==(const ThresholdRange&) const = default;
};
ThresholdRange thresholdRange(const RuleDef& def, const MemberUnits& units);

// What a threshold field's text means: the figure in the field's unit, or
// why it is refused ("Use 1 to 100 % (0 turns it off)."). The text is a
// plain decimal with the member's separator or "." and nothing around it;
// empty is 0.
struct ThresholdEntry {
    double typed = 0;
    std::string problem;  // empty: `typed` may be stored
    bool refused() const { return !problem.empty(); }
};
ThresholdEntry readThreshold(const RuleDef& def, const std::string& text, const MemberUnits& units);

// Turning a threshold rule on gives it its suggestion; off gives 0.
void setThresholdOn(const RuleDef& def, bool on, RuleValues& values, const MemberUnits& units);
// "All" keeps a threshold that is on and gives the others their suggestion.
void setGroupRules(const std::vector<RuleDef>& rules, bool on, RuleValues& values, const MemberUnits& units);

}  // namespace qv::app::pages
