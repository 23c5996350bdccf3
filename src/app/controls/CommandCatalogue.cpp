#include "app/controls/CommandCatalogue.h"

#include <QString>
#include <cmath>
#include <regex>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "app/model/ReadableText.h"
#include "core/text/NumberText.h"

namespace qv::app::pages {

namespace {

struct SectionRow {
    const char* title;
    std::vector<std::string> names;
};

const std::vector<SectionRow>& sectionTable() {
    static const std::vector<SectionRow> table{
        {"Climate",
         {"set_temps", "set_preconditioning_max", "set_climate_keeper_mode", "set_cabin_overheat_protection",
          "set_cop_temp", "set_bioweapon_mode", "remote_seat_heater_request", "remote_seat_cooler_request",
          "remote_auto_seat_climate_request", "remote_steering_wheel_heater_request",
          "remote_steering_wheel_heat_level_request", "remote_auto_steering_wheel_heat_climate_request"}},
        {"Charging",
         {"set_charge_limit", "set_charging_amps", "charge_port_door_open", "charge_port_door_close",
          "charge_max_range", "charge_standard", "set_scheduled_charging", "set_scheduled_departure"}},
        {"Openings", {"actuate_trunk", "window_control", "sun_roof_control", "trigger_homelink"}},
        {"Find the car", {"flash_lights", "honk_horn", "remote_boombox"}},
        {"Security",
         {"set_valet_mode", "guest_mode", "set_pin_to_drive", "reset_pin_to_drive_pin", "reset_valet_pin",
          "speed_limit_activate", "speed_limit_deactivate", "speed_limit_set_limit", "speed_limit_clear_pin",
          "remote_start_drive"}},
        {"Media",
         {"media_toggle_playback", "media_prev_track", "media_next_track", "media_volume_down", "media_volume_up",
          "adjust_volume"}},
        {"Navigation", {"navigation_request", "navigation_gps_request", "navigation_sc_request"}},
        {"Vehicle", {"set_vehicle_name", "schedule_software_update", "cancel_software_update"}},
    };
    return table;
}

ArgMeta number(const char* label, std::optional<double> lowest, std::optional<double> highest, double step) {
    return {ArgKind::number, label, lowest, highest, step, {}};
}
ArgMeta select(const char* label, std::vector<ArgOption> options) {
    return {ArgKind::select, label, std::nullopt, std::nullopt, 1, std::move(options)};
}
ArgMeta plain(ArgKind kind, const char* label) { return {kind, label, std::nullopt, std::nullopt, 1, {}}; }

const std::unordered_map<std::string_view, ArgMeta>& argumentTable() {
    static const std::vector<ArgOption> levels{{"0", "Off"}, {"1", "Low"}, {"2", "Medium"}, {"3", "High"}};
    static const std::vector<ArgOption> actions{{"vent", "Vent"}, {"close", "Close"}};
    static const std::unordered_map<std::string_view, ArgMeta> table{
        {"percent", number("Limit %", 50, 100, 1)},
        {"charging_amps", number("Amps", 1, 48, 1)},
        {"driver_temp", plain(ArgKind::temp, "Driver")},
        {"passenger_temp", plain(ArgKind::temp, "Passenger")},
        {"cop_temp", select("Level", {{"0", "Low"}, {"1", "Medium"}, {"2", "High"}})},
        {"volume", number("Volume", 0, 11, 0.1)},
        {"limit_mph", number("Limit (mph \u2014 Tesla takes mph only)", 50, 90, 1)},
        {"level", select("Level", levels)},
        {"seat_cooler_level", select("Level", levels)},
        {"auto_seat_position", select("Seat", {{"1", "Driver"}, {"2", "Passenger"}})},
        {"auto_climate_on", plain(ArgKind::boolean, "Auto climate")},
        {"id", number("Supercharger site id", 1, std::nullopt, 1)},
        {"seat_position", select("Seat", {{"0", "Driver"},
                                          {"1", "Passenger"},
                                          {"2", "Rear left"},
                                          {"4", "Rear centre"},
                                          {"5", "Rear right"},
                                          {"7", "Third row left"},
                                          {"8", "Third row right"}})},
        {"which_trunk", select("Which", {{"rear", "Rear trunk"}, {"front", "Frunk"}})},
        {"command", select("Action", actions)},
        {"state", select("Action", actions)},
        {"climate_keeper_mode",
         select("Mode", {{"0", "Off"}, {"1", "Keep climate"}, {"2", "Dog mode"}, {"3", "Camp mode"}})},
        {"sound", select("Sound", {{"0", "Random fart"}, {"2000", "Locate ping"}})},
        {"on", plain(ArgKind::boolean, "On")},
        {"enable", plain(ArgKind::boolean, "Enable")},
        {"fan_only", plain(ArgKind::boolean, "Fan only")},
        {"offset_sec", select("When", {{"0", "Now"}, {"3600", "In 1 hour"}, {"7200", "In 2 hours"}})},
        {"value", plain(ArgKind::text, "Destination")},
        {"vehicle_name", plain(ArgKind::text, "Name")},
        {"password", plain(ArgKind::password, "PIN / password")},
        {"pin", plain(ArgKind::password, "PIN")},
        {"time", number("Minutes past midnight", 0, 1439, 1)},
        {"departure_time", number("Minutes past midnight", 0, 1439, 1)},
        {"lat", plain(ArgKind::hidden, "")},
        {"lon", plain(ArgKind::hidden, "")},
        {"order", plain(ArgKind::hidden, "")},
    };
    return table;
}

const std::unordered_map<std::string_view, std::string_view>& symbolTable() {
    static const std::unordered_map<std::string_view, std::string_view> table{
        {"door_lock", "lock.fill"},
        {"door_unlock", "lock.open.fill"},
        {"actuate_trunk", "car.side.rear.open"},
        {"window_control", "wind"},
        {"sun_roof_control", "sun.max"},
        {"trigger_homelink", "house.fill"},
        {"charge_port_door_open", "powerplug"},
        {"charge_port_door_close", "powerplug"},
        {"flash_lights", "headlight.high.beam"},
        {"honk_horn", "horn.blast.fill"},
        {"remote_boombox", "hifispeaker.fill"},
        {"auto_conditioning_start", "fanblades.fill"},
        {"auto_conditioning_stop", "power"},
        {"set_temps", "thermometer.medium"},
        {"set_preconditioning_max", "windshield.front.and.heat.waves"},
        {"set_climate_keeper_mode", "fanblades"},
        {"set_cabin_overheat_protection", "thermometer.sun"},
        {"set_cop_temp", "thermometer.high"},
        {"set_bioweapon_mode", "shield.checkered"},
        {"remote_seat_heater_request", "carseat.left.fill"},
        {"remote_seat_cooler_request", "wind"},
        {"remote_auto_seat_climate_request", "carseat.left.and.heat.waves"},
        {"remote_steering_wheel_heater_request", "steeringwheel"},
        {"remote_steering_wheel_heat_level_request", "steeringwheel"},
        {"remote_auto_steering_wheel_heat_climate_request", "steeringwheel"},
        {"charge_start", "bolt.fill"},
        {"charge_stop", "bolt.slash.fill"},
        {"set_charge_limit", "battery.75percent"},
        {"set_charging_amps", "bolt.circle"},
        {"charge_max_range", "battery.100percent.bolt"},
        {"charge_standard", "battery.100percent"},
        {"set_scheduled_charging", "calendar.badge.clock"},
        {"set_scheduled_departure", "clock"},
        {"set_sentry_mode", "record.circle"},
        {"set_valet_mode", "person.badge.key.fill"},
        {"reset_valet_pin", "key.fill"},
        {"guest_mode", "person.2.fill"},
        {"set_pin_to_drive", "ellipsis.rectangle"},
        {"speed_limit_activate", "speedometer"},
        {"speed_limit_deactivate", "speedometer"},
        {"speed_limit_clear_pin", "speedometer"},
        {"speed_limit_set_limit", "speedometer"},
        {"reset_pin_to_drive_pin", "lock.rotation"},
        {"remote_start_drive", "key.radiowaves.forward.fill"},
        {"media_toggle_playback", "playpause.fill"},
        {"media_next_track", "forward.end.fill"},
        {"media_prev_track", "backward.end.fill"},
        {"media_next_fav", "star.fill"},
        {"media_prev_fav", "star.fill"},
        {"media_volume_up", "speaker.plus.fill"},
        {"media_volume_down", "speaker.minus.fill"},
        {"adjust_volume", "speaker.wave.2.fill"},
        {"navigation_request", "mappin.and.ellipse"},
        {"navigation_gps_request", "location.fill"},
        {"navigation_sc_request", "bolt.car.fill"},
        {"set_vehicle_name", "tag.fill"},
        {"schedule_software_update", "arrow.down.circle.fill"},
        {"cancel_software_update", "xmark.circle"},
    };
    return table;
}

bool inSet(std::string_view name, std::initializer_list<std::string_view> names) {
    for (const std::string_view member : names)
        if (member == name) return true;
    return false;
}

std::string trimSpacesAndTabs(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

std::string capitalisedWords(std::string_view name) {
    std::string out;
    bool wordStart = true;
    for (const char raw : name) {
        const char c = raw == '_' ? ' ' : raw;
        if (c == ' ') {
            out += c;
            wordStart = true;
            continue;
        }
        out += wordStart ? char(std::toupper(static_cast<unsigned char>(c)))
                         : char(std::tolower(static_cast<unsigned char>(c)));
        wordStart = false;
    }
    return out;
}

}  // namespace

const std::vector<std::string>& sectionTitles() {
    static const std::vector<std::string> titles = [] {
        std::vector<std::string> out;
        for (const auto& row : sectionTable()) out.emplace_back(row.title);
        return out;
    }();
    return titles;
}

std::vector<std::string> categoryTitles() {
    std::vector<std::string> out{std::string(kAllControls)};
    for (const auto& title : sectionTitles()) out.push_back(title);
    return out;
}

const ArgMeta* argumentMeta(std::string_view name) {
    const auto& table = argumentTable();
    const auto found = table.find(name);
    return found == table.end() ? nullptr : &found->second;
}

ArgMeta argumentMetaOrText(std::string_view name) {
    if (const ArgMeta* meta = argumentMeta(name)) return *meta;
    return ArgMeta{ArgKind::text, capitalisedWords(name), std::nullopt, std::nullopt, 1, {}};
}

const std::vector<ArgOption>& coolerSeatChoices() {
    static const std::vector<ArgOption> choices{{"1", "Driver"},         {"2", "Passenger"},  {"3", "Rear left"},
                                                {"5", "Rear centre"},    {"6", "Rear right"}, {"8", "Third row left"},
                                                {"9", "Third row right"}};
    return choices;
}

bool isCoolerSeat(std::string_view command, std::string_view argument) {
    return command == "remote_seat_cooler_request" && argument == "seat_position";
}

std::string commandSymbol(std::string_view name) {
    const auto& table = symbolTable();
    const auto found = table.find(name);
    return std::string(found == table.end() ? std::string_view("circle.dashed") : found->second);
}

bool isSetPointCommand(std::string_view name) { return name == "set_temps"; }
bool isSeatHeatCommand(std::string_view name) { return name == "remote_seat_heater_request"; }
bool isChargeSliderCommand(std::string_view name) { return inSet(name, {"set_charge_limit", "set_charging_amps"}); }
bool isMediaCommand(std::string_view name) {
    return inSet(name, {"media_toggle_playback", "media_prev_track", "media_next_track", "media_volume_down",
                        "media_volume_up", "adjust_volume"});
}

std::string foldedText(std::string_view text) {
    const QString decomposed =
        QString::fromUtf8(text.data(), qsizetype(text.size())).normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing) out += c;
    return out.toLower().toStdString();
}

std::string normalizedQuery(std::string_view query) { return foldedText(trimSpacesAndTabs(query)); }

const CommandSpec* findCommand(const std::vector<CommandSpec>& catalogue, std::string_view name) {
    for (const CommandSpec& spec : catalogue)
        if (spec.name == name) return &spec;
    return nullptr;
}

std::vector<CommandSection> commandSections(const std::vector<CommandSpec>& catalogue, const SectionFilter& filter) {
    const std::string query = normalizedQuery(filter.query);
    std::unordered_map<std::string_view, const CommandSpec*> byName;
    for (const CommandSpec& spec : catalogue) byName.emplace(spec.name, &spec);
    const std::unordered_set<std::string_view> covered(filter.covered.begin(), filter.covered.end());
    const std::unordered_set<std::string_view> unavailable(filter.unavailable.begin(), filter.unavailable.end());

    std::vector<CommandSection> out;
    for (const SectionRow& section : sectionTable()) {
        if (filter.category != kAllControls && filter.category != section.title) continue;
        const bool titleMatches = query.empty() || foldedText(section.title).find(query) != std::string::npos;
        CommandSection kept{section.title, {}};
        for (const std::string& name : section.names) {
            if (covered.contains(name) || unavailable.contains(name)) continue;
            const auto found = byName.find(name);
            if (found == byName.end()) continue;
            const CommandSpec& spec = *found->second;
            if (!titleMatches && foldedText(commandLabel(spec)).find(query) == std::string::npos &&
                spec.name.find(query) == std::string::npos)
                continue;
            kept.rows.push_back(spec);
        }
        if (!kept.rows.empty()) out.push_back(std::move(kept));
    }
    return out;
}

JSONValue jsonValueFromText(std::string_view text) {
    static const std::regex plainDecimal(R"(^-?\d+(\.\d+)?$)");
    const std::string owned(text);
    if (std::regex_match(owned, plainDecimal))
        if (const auto value = readNumberText(owned)) return JSONValue::number(*value);
    return JSONValue::string(owned);
}

std::optional<double> liveLocationComponent(std::string_view member, const Latest* latest) {
    if (!latest || !latest->data) return std::nullopt;
    const auto found = latest->data->find("Location");
    if (found == latest->data->end() || !found->second.v) return std::nullopt;
    const auto* object = found->second.v->asObject();
    if (!object) return std::nullopt;
    const auto value = object->find(std::string(member));
    if (value == object->end()) return std::nullopt;
    const double* number = value->second.asNumber();
    if (!number || !std::isfinite(*number)) return std::nullopt;
    return *number;
}

std::optional<JSONValue> hiddenArgumentValue(std::string_view name, const Latest* latest) {
    if (name == "order") return JSONValue::number(1);
    if (name == "lat" || name == "lon") {
        const auto component = liveLocationComponent(name == "lat" ? "latitude" : "longitude", latest);
        if (!component) return std::nullopt;
        return JSONValue::number(*component);
    }
    return JSONValue();
}

std::string spacedWords(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (i > 0 && c >= 'A' && c <= 'Z') {
            out += ' ';
            out += char(c - 'A' + 'a');
        } else {
            out += c;
        }
    }
    return out;
}

std::vector<std::string> visibleArguments(const CommandSpec& spec) {
    std::vector<std::string> out;
    if (!spec.args) return out;
    for (const std::string& name : *spec.args) {
        const ArgMeta* meta = argumentMeta(name);
        if (!meta || meta->kind != ArgKind::hidden) out.push_back(name);
    }
    return out;
}

std::string commandLabel(const CommandSpec& spec) { return spec.label.value_or(spec.name); }

std::string recentCommandTitle(const std::optional<std::string>& name, const std::vector<CommandSpec>& catalogue) {
    if (!name) return "Command";
    if (const CommandSpec* spec = findCommand(catalogue, *name); spec && spec->label) return *spec->label;
    return readableText(*name);
}

}  // namespace qv::app::pages
