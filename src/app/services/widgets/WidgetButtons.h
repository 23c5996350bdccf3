#pragma once
// A widget's configuration — its car, theme and up to five buttons — and the
// table that turns a button id and the car's control state into a tile: what
// it shows and which command a press sends.

#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace qv::app::widgets {

struct ButtonOption {
    std::string_view id;  // "none" first, then the catalogue
    std::string_view title;
    std::string_view symbol;  // empty for "none"
};
// Every choice of a button, in the order the configuration offers them.
const std::array<ButtonOption, 14>& buttonOptions();
// The thirteen button ids other than "none", in catalogue order.
const std::vector<std::string>& buttonCatalogue();
bool isKnownButton(std::string_view id);

enum class ButtonsMode { app, custom };

// The theme choices, in the order offered: "auto", "app", "art", "light", "dark", "space".
const std::array<std::string_view, 6>& themeOptions();
bool isThemeOption(std::string_view value);

struct CarConfig {
    std::optional<std::string> car;  // VIN; absent: the selected car, else the only one
    std::string theme = "auto";
    ButtonsMode buttons = ButtonsMode::app;
    std::array<std::string, 5> button = {"lock", "climate", "charge", "sentry", "port"};

    bool operator==(const CarConfig&) const = default;

    // None while the buttons follow the application; else the chosen ids
    // without "none", unknown ids and repeats (possibly empty).
    std::optional<std::vector<std::string>> customButtonIds() const;
};

struct ControlState {
    std::optional<bool> locked;
    std::optional<bool> climateOn;
    std::optional<bool> charging;
    std::optional<bool> pluggedIn;
    std::optional<double> chargeKw;
    std::optional<bool> sentry;
    std::optional<bool> portOpen;
    std::optional<bool> defrost;
    std::optional<bool> wheelHeat;
    std::optional<bool> windowsOpen;
    std::optional<bool> frunkOpen;
    std::optional<bool> trunkOpen;
    std::optional<std::string> cabin;
    std::set<std::string> reported;  // empty: every id may be offered
    bool canControl = false;

    bool operator==(const ControlState&) const = default;
};

struct ControlTile {
    std::string id;
    std::string label;
    std::string icon;
    bool on = false;
    std::string command;
    std::optional<std::string> argument;
    bool warn = false;  // opens, unlocks, starts or sounds the car: asked in the app
    std::optional<std::string> detail;
    bool enabled = true;

    bool operator==(const ControlTile&) const = default;
};

std::optional<ControlTile> buttonCommandSpec(std::string_view id, const ControlState& state);
std::vector<ControlTile> controlTiles(const std::vector<std::string>& ids, const ControlState& state);

}  // namespace qv::app::widgets
