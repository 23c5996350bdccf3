#pragma once
// Notification rules, their current values and the plans that set many at once.

#include "core/model/Record.h"

namespace qv {

// One rule's definition. Its identity is `key`, and so is its equality: a set
// of definitions holds at most one per key.
struct RuleDef {
    std::string key;
    std::optional<std::string> label;
    std::optional<std::string> group;
    std::optional<std::string> type;
    std::optional<std::string> unit;
    std::optional<JSONValue> defaultValue;
    std::optional<double> suggest;

    bool operator==(const RuleDef& other) const { return key == other.key; }
    static constexpr std::string_view recordName = "RuleDef";
    // "default" is written last, after `suggest`.
    static constexpr auto fields = FieldTable{
        field("key", &RuleDef::key),
        field("label", &RuleDef::label),
        field("group", &RuleDef::group),
        field("type", &RuleDef::type),
        field("unit", &RuleDef::unit),
        field("suggest", &RuleDef::suggest),
        field("default", &RuleDef::defaultValue),
    };
};

// A named set of rule values; identity `key`.
struct NotifyPlan {
    std::string key;
    std::optional<std::string> label;
    std::optional<std::string> summary;
    std::optional<std::map<std::string, JSONValue>> rules;

    // The key of the first plan whose rules agree, rule by rule over `defs`,
    // with `values` on whether each rule is on; "custom" when none does.
    static std::string matchingPlanKey(const std::map<std::string, JSONValue>& values, const std::vector<RuleDef>& defs,
                                       const std::vector<NotifyPlan>& plans);

    bool operator==(const NotifyPlan&) const = default;
    static constexpr std::string_view recordName = "NotifyPlan";
    static constexpr auto fields = FieldTable{
        field("key", &NotifyPlan::key),
        field("label", &NotifyPlan::label),
        field("summary", &NotifyPlan::summary),
        field("rules", &NotifyPlan::rules),
    };
};

// The answer of "/api/app/rules".
struct RulesResponse {
    std::optional<std::vector<RuleDef>> defs;
    std::optional<std::map<std::string, JSONValue>> values;
    std::optional<std::vector<NotifyPlan>> plans;
    std::optional<std::string> plan;

    static constexpr std::string_view recordName = "RulesResponse";
    static constexpr auto fields = FieldTable{
        field("defs", &RulesResponse::defs),
        field("values", &RulesResponse::values),
        field("plans", &RulesResponse::plans),
        field("plan", &RulesResponse::plan),
    };
};

QV_EXTERN_RECORD_CODEC(RuleDef)
QV_EXTERN_RECORD_CODEC(NotifyPlan)
QV_EXTERN_RECORD_CODEC(RulesResponse)

}  // namespace qv

template <>
struct std::hash<qv::RuleDef> {
    std::size_t operator()(const qv::RuleDef& def) const { return std::hash<std::string>{}(def.key); }
};

template <>
struct std::hash<qv::NotifyPlan> {
    std::size_t operator()(const qv::NotifyPlan& plan) const;
};
