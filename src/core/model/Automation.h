#pragma once
// Automations (trigger, conditions, actions, cooldown) and saved places.

#include "core/model/Command.h"
#include "core/model/NotifyRules.h"
#include "core/model/Record.h"

namespace qv {

// One automation; also the body of saving one. Its identity is the optional
// `id`: unsaved automations share the absent one. Trigger, conditions and
// actions are the editor's objects, carried uninterpreted.
struct Automation {
    using Object = std::map<std::string, JSONValue>;

    std::optional<std::int64_t> id;
    std::optional<std::string> vin;
    std::optional<std::string> name;
    std::optional<bool> enabled;
    std::optional<Object> trigger;
    std::optional<std::vector<Object>> conditions;
    std::optional<std::vector<Object>> actions;
    std::optional<double> cooldown;  // minutes
    std::optional<std::string> match_mode;
    std::optional<double> last_run;
    std::optional<std::int64_t> run_count;

    static constexpr std::string_view recordName = "Automation";
    static constexpr auto fields = FieldTable{
        field("id", &Automation::id),
        field("vin", &Automation::vin),
        field("name", &Automation::name),
        field("enabled", &Automation::enabled),
        field("trigger", &Automation::trigger),
        field("conditions", &Automation::conditions),
        field("actions", &Automation::actions),
        field("cooldown", &Automation::cooldown),
        field("match_mode", &Automation::match_mode),
        field("last_run", &Automation::last_run),
        field("run_count", &Automation::run_count),
    };
};

// A named position with a radius; identity `id`.
struct Place {
    std::int64_t id = 0;
    std::optional<std::string> name;
    std::optional<double> lat;
    std::optional<double> lon;
    std::optional<double> radius;
    std::optional<std::string> address;

    static constexpr std::string_view recordName = "Place";
    static constexpr auto fields = FieldTable{
        field("id", &Place::id),   field("name", &Place::name),     field("lat", &Place::lat),
        field("lon", &Place::lon), field("radius", &Place::radius), field("address", &Place::address),
    };
};

// The automations page's answer: the car's automations with what the editor
// offers (commands, rule definitions, saved places).
struct AutomationsResponse {
    std::optional<std::vector<Automation>> automations;
    std::optional<std::vector<CommandSpec>> commands;
    std::optional<std::vector<RuleDef>> rules;
    std::optional<std::vector<Place>> places;

    static constexpr std::string_view recordName = "AutomationsResponse";
    static constexpr auto fields = FieldTable{
        field("automations", &AutomationsResponse::automations),
        field("commands", &AutomationsResponse::commands),
        field("rules", &AutomationsResponse::rules),
        field("places", &AutomationsResponse::places),
    };
};

QV_EXTERN_RECORD_CODEC(Automation)
QV_EXTERN_RECORD_CODEC(Place)
QV_EXTERN_RECORD_CODEC(AutomationsResponse)

}  // namespace qv
