#include "app/automations/AutomationSentence.h"

#include <cmath>

#include "app/model/ReadableText.h"
#include "core/fields/ReadingText.h"
#include "core/text/Format.h"

namespace qv::app::pages {
namespace {

constexpr const char* kHiddenArgKeys[] = {"lat", "lon"};

bool isTemperatureArg(std::string_view key) { return key == "driver_temp" || key == "passenger_temp"; }

std::string minutesText(double minutes) { return formatNumber(minutes) + " min"; }

// A comparison value as the sentence shows it.
std::string valueText(const std::string& field, const JSONValue* value, const std::optional<ServerSettings>& settings) {
    if (!value) return {};
    if (const auto* number = value->asNumber()) return fields::formatFieldValue(field, settings, *number);
    if (const auto* text = value->asString()) return *text;
    if (const auto* flag = value->asBool()) return *flag ? "true" : "false";
    return {};
}

Segs fieldRuleSegs(const RuleObject& rule, const std::optional<ServerSettings>& settings) {
    const auto* field = textOf(rule, "field");
    const std::string name = field ? *field : std::string();
    const auto* op = textOf(rule, "op");
    std::string words;
    if (op) words = std::string(opWordsOf(*op).value_or(*op));
    return {{field ? splitCamelCase(*field) : std::string(), true},
            {" " + words + " ", false},
            {valueText(name, memberOf(rule, "value"), settings), true}};
}

std::string dayList(const std::vector<int>& days) {
    std::string text;
    for (int day : days) {
        if (!text.empty()) text += ", ";
        text += kDayNames[std::size_t(day)];
    }
    return text;
}

// An argument as the sentence shows it: its name in words, then its value
// ("driver temp 21 °C"); a switch reads as its state ("on", "off", "no
// charge port"); a message as its quoted text.
std::string argText(const std::string& key, const JSONValue& value, const std::optional<ServerSettings>& settings) {
    const std::string words = argumentWords(key);
    if (const auto* flag = value.asBool()) {
        if (key == "on") return *flag ? "on" : "off";
        return *flag ? words : "no " + words;
    }
    if (const auto* number = value.asNumber()) {
        if (isTemperatureArg(key)) return words + " " + fields::formatFieldValue("InsideTemp", settings, *number);
        if (key == "limit_mph") return "limit " + formatNumber(*number) + " mph";
        return words + " " + formatNumber(*number);
    }
    if (const auto* text = value.asString()) {
        // A message is the member's own words: quoted, as written.
        if (key == "message") return "\u201c" + *text + "\u201d";
        return words + " " + *text;
    }
    return words;
}

}  // namespace

std::string placeName(const JSONValue* geofence, const std::vector<Place>& places) {
    if (const auto id = jsonInt(geofence)) {
        for (const auto& place : places) {
            if (place.id != *id) continue;
            return place.name ? *place.name : "a place";
        }
    }
    return "a place";
}

Segs triggerSegs(const RuleObject& trigger, const SentenceSources& sources) {
    const auto* type = textOf(trigger, "type");
    if (!type) return {};
    if (*type == "field") {
        auto segs = fieldRuleSegs(trigger, sources.settings);
        if (const auto* minutes = numberOf(trigger, "forMinutes"); minutes && *minutes > 0) {
            segs.push_back({" for ", false});
            segs.push_back({minutesText(*minutes), true});
        }
        return segs;
    }
    if (*type == "time") {
        const auto* at = textOf(trigger, "at");
        const auto days = jsonDays(memberOf(trigger, "days"));
        const bool someDays = !days.empty() && days.size() <= 6;
        return {{"it is ", false},
                {at ? *at : std::string(), true},
                {someDays ? " on " + dayList(days) : std::string(" every day"), false}};
    }
    if (*type == "interval") {
        const auto* every = numberOf(trigger, "everyMinutes");
        return {{"every ", false}, {minutesText(every ? *every : 60), true}};
    }
    if (*type == "event") {
        const auto* name = textOf(trigger, "name");
        std::string shown = name ? *name : std::string();
        for (const auto& rule : sources.rules) {
            if (rule.key != shown) continue;
            if (rule.label) shown = *rule.label;
            break;
        }
        return {{shown, true}};
    }
    if (*type == "location") {
        const auto* on = textOf(trigger, "on");
        const bool leaves = on && *on == "leave";
        return {{leaves ? "the car leaves " : "the car arrives at ", false},
                {placeName(memberOf(trigger, "geofence"), sources.places), true}};
    }
    if (*type == "sun") {
        const auto* offsetValue = numberOf(trigger, "offsetMinutes");
        const double offset = offsetValue ? *offsetValue : 0;
        const auto* eventValue = textOf(trigger, "event");
        const std::string event = eventValue ? *eventValue : "sunset";
        if (offset == 0) return {{"it is ", false}, {event, true}};
        return {{minutesText(std::fabs(offset)), true}, {offset < 0 ? " before " : " after ", false}, {event, true}};
    }
    return {};
}

Segs conditionSegs(const RuleObject& condition, const std::vector<Place>& places,
                   const std::optional<ServerSettings>& settings) {
    const auto* kind = textOf(condition, "kind");
    if (kind && *kind == "location") {
        const auto* op = textOf(condition, "op");
        return {{op && *op == "outside" ? "the car is away from " : "the car is at ", false},
                {placeName(memberOf(condition, "geofence"), places), true}};
    }
    if (kind && *kind == "time") {
        const auto* from = textOf(condition, "from");
        const auto* to = textOf(condition, "to");
        return {{"it is between ", false},
                {from ? *from : std::string(), true},
                {" and ", false},
                {to ? *to : std::string(), true}};
    }
    if (kind && *kind == "day") {
        const auto days = jsonDays(memberOf(condition, "days"));
        return {{"it is ", false}, {days.empty() ? std::string("any day") : dayList(days), true}};
    }
    return fieldRuleSegs(condition, settings);
}

Segs actionSegs(const RuleObject& action, const std::vector<CommandSpec>& commands,
                const std::optional<ServerSettings>& settings) {
    const auto* command = textOf(action, "command");
    const std::string commandName = command ? *command : std::string();
    // A command the catalogue does not name still reads as words ("Wake up").
    std::string name = readableText(commandName);
    for (const auto& spec : commands) {
        if (spec.name != commandName) continue;
        if (spec.label) name = *spec.label;
        break;
    }
    std::string args;
    if (const auto* argValue = memberOf(action, "args"); argValue && argValue->asObject()) {
        // A std::map is already in ascending key order.
        for (const auto& [key, value] : *argValue->asObject()) {
            if (key == kHiddenArgKeys[0] || key == kHiddenArgKeys[1]) continue;
            if (!args.empty()) args += ", ";
            args += argText(key, value, settings);
        }
    }
    return {{args.empty() ? name : name + " \u00b7 " + args, true}};
}

AutoSentence automationSentence(const Automation& automation, const SentenceSources& sources) {
    AutoSentence sentence;
    sentence.when = triggerSegs(automation.trigger.value_or(RuleObject{}), sources);
    std::vector<Segs> conditions;
    for (const auto& condition : automation.conditions.value_or(std::vector<RuleObject>{}))
        conditions.push_back(conditionSegs(condition, sources.places, sources.settings));
    sentence.ifs = joinSegs(conditions, automation.match_mode == "any" ? " or " : " and ");
    std::vector<Segs> actions;
    for (const auto& action : automation.actions.value_or(std::vector<RuleObject>{}))
        actions.push_back(actionSegs(action, sources.commands, sources.settings));
    sentence.thens = joinSegs(actions, " then ");
    return sentence;
}

Segs joinSegs(const std::vector<Segs>& lists, const std::string& separator) {
    Segs joined;
    for (std::size_t i = 0; i < lists.size(); ++i) {
        if (i > 0) joined.push_back({separator, false});
        joined.insert(joined.end(), lists[i].begin(), lists[i].end());
    }
    return joined;
}

Segs shownSegs(Segs segs) {
    constexpr std::size_t kShownCharacters = 200;
    constexpr std::size_t kUnbrokenCharacters = 30;
    constexpr std::string_view kBreakHere = "\u200b";  // a zero-width space: a line may end there
    for (auto& seg : segs) {
        std::string shown;
        std::size_t characters = 0;
        std::size_t unbroken = 0;
        for (std::size_t at = 0; at < seg.text.size(); ++at) {
            const char c = seg.text[at];
            const bool starts = (static_cast<unsigned char>(c) & 0xC0) != 0x80;  // not inside a character
            if (starts) {
                if (characters == kShownCharacters) {
                    shown += "\u2026";
                    break;
                }
                ++characters;
                unbroken = c == ' ' ? 0 : unbroken + 1;
                if (unbroken > kUnbrokenCharacters) {
                    shown += kBreakHere;
                    unbroken = 1;
                }
            }
            shown += c;
        }
        seg.text = std::move(shown);
    }
    return segs;
}

std::string segsPlainText(const Segs& segs) {
    std::string text;
    for (const auto& seg : segs) text += seg.text;
    return text;
}

}  // namespace qv::app::pages
