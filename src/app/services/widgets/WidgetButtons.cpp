#include "app/services/widgets/WidgetButtons.h"

#include <algorithm>

#include "core/text/Format.h"

namespace qv::app::widgets {

const std::array<ButtonOption, 14>& buttonOptions() {
    static const std::array<ButtonOption, 14> options = {{
        {"none", "None", ""},
        {"lock", "Lock / unlock", "lock.fill"},
        {"climate", "Climate", "fanblades.fill"},
        {"charge", "Charging", "bolt.fill"},
        {"sentry", "Sentry mode", "record.circle"},
        {"port", "Charge port", "powerplug"},
        {"flash", "Flash lights", "headlight.high.beam"},
        {"horn", "Honk horn", "horn.blast"},
        {"defrost", "Max defrost", "windshield.front.and.heat.waves"},
        {"wheelheat", "Wheel heat", "steeringwheel.and.heat.waves"},
        {"start", "Remote start", "key.radiowaves.forward.fill"},
        {"windows", "Vent windows", "wind"},
        {"frunk", "Frunk", "car.side.front.open"},
        {"trunk", "Trunk", "car.side.rear.open"},
    }};
    return options;
}

const std::vector<std::string>& buttonCatalogue() {
    static const std::vector<std::string> catalogue = [] {
        std::vector<std::string> ids;
        for (const ButtonOption& option : buttonOptions())
            if (option.id != "none") ids.emplace_back(option.id);
        return ids;
    }();
    return catalogue;
}

bool isKnownButton(std::string_view id) {
    const auto& catalogue = buttonCatalogue();
    return std::find(catalogue.begin(), catalogue.end(), id) != catalogue.end();
}

const std::array<std::string_view, 6>& themeOptions() {
    static const std::array<std::string_view, 6> options = {"auto", "app", "art", "light", "dark", "space"};
    return options;
}

bool isThemeOption(std::string_view value) {
    const auto& options = themeOptions();
    return std::find(options.begin(), options.end(), value) != options.end();
}

std::optional<std::vector<std::string>> CarConfig::customButtonIds() const {
    if (buttons == ButtonsMode::app) return std::nullopt;
    std::vector<std::string> ids;
    for (const std::string& id : button) {
        if (!isKnownButton(id) || std::find(ids.begin(), ids.end(), id) != ids.end()) continue;
        ids.push_back(id);
    }
    return ids;
}

std::optional<ControlTile> buttonCommandSpec(std::string_view id, const ControlState& state) {
    if (!state.reported.empty() && !state.reported.contains(std::string(id))) return std::nullopt;
    const auto tile = [&](std::string label, std::string icon, bool on, std::string command,
                          std::optional<std::string> argument = std::nullopt, bool warn = false) {
        return ControlTile{.id = std::string(id),
                           .label = std::move(label),
                           .icon = std::move(icon),
                           .on = on,
                           .command = std::move(command),
                           .argument = std::move(argument),
                           .warn = warn};
    };
    const auto set = [](const std::optional<bool>& flag) { return flag.value_or(false); };

    if (id == "lock") {
        if (state.locked == false) return tile("Lock", "lock.open.fill", true, "door_lock");
        return tile("Unlock", "lock.fill", false, "door_unlock", std::nullopt, true);
    }
    if (id == "climate") {
        auto t = set(state.climateOn) ? tile("Climate off", "fanblades.fill", true, "auto_conditioning_stop")
                                      : tile("Climate", "fanblades.fill", false, "auto_conditioning_start");
        t.detail = state.cabin;
        return t;
    }
    if (id == "charge") {
        auto t = set(state.charging) ? tile("Stop charge", "bolt.fill", true, "charge_stop")
                                     : tile("Start charge", "bolt.fill", false, "charge_start");
        if (set(state.charging) && state.chargeKw) t.detail = formatNumber(*state.chargeKw) + " kW";
        t.enabled = set(state.pluggedIn);
        return t;
    }
    if (id == "sentry") {
        return set(state.sentry) ? tile("Sentry off", "record.circle", true, "set_sentry_mode", "off")
                                 : tile("Sentry", "record.circle", false, "set_sentry_mode", "on");
    }
    if (id == "port") {
        return set(state.portOpen) ? tile("Close port", "powerplug", true, "charge_port_door_close")
                                   : tile("Charge port", "powerplug", false, "charge_port_door_open");
    }
    if (id == "flash") return tile("Flash", "headlight.high.beam", false, "flash_lights");
    if (id == "horn") return tile("Honk", "horn.blast", false, "honk_horn", std::nullopt, true);
    if (id == "defrost") {
        constexpr const char* icon = "windshield.front.and.heat.waves";
        return set(state.defrost) ? tile("Defrost off", icon, true, "set_preconditioning_max", "off")
                                  : tile("Max defrost", icon, false, "set_preconditioning_max", "on");
    }
    if (id == "wheelheat") {
        constexpr const char* icon = "steeringwheel.and.heat.waves";
        constexpr const char* command = "remote_steering_wheel_heater_request";
        return set(state.wheelHeat) ? tile("Wheel off", icon, true, command, "off")
                                    : tile("Wheel heat", icon, false, command, "on");
    }
    if (id == "start")
        return tile("Remote start", "key.radiowaves.forward.fill", false, "remote_start_drive", std::nullopt, true);
    if (id == "windows") {
        return set(state.windowsOpen) ? tile("Close windows", "arrow.down.to.line", true, "window_control", "close")
                                      : tile("Vent windows", "wind", false, "window_control", "vent", true);
    }
    if (id == "frunk") {
        return tile(set(state.frunkOpen) ? "Frunk open" : "Frunk", "car.side.front.open", set(state.frunkOpen),
                    "actuate_trunk", "front", true);
    }
    if (id == "trunk") {
        return tile(set(state.trunkOpen) ? "Trunk open" : "Trunk", "car.side.rear.open", set(state.trunkOpen),
                    "actuate_trunk", "rear", true);
    }
    return std::nullopt;
}

std::vector<ControlTile> controlTiles(const std::vector<std::string>& ids, const ControlState& state) {
    std::vector<ControlTile> tiles;
    for (const std::string& id : ids)
        if (auto tile = buttonCommandSpec(id, state)) tiles.push_back(std::move(*tile));
    return tiles;
}

}  // namespace qv::app::widgets
