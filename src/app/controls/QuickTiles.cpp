#include "app/controls/QuickTiles.h"

#include <algorithm>

#include "app/controls/CommandCatalogue.h"
#include "app/controls/ControlTexts.h"
#include "app/services/commands/CommandRules.h"
#include "core/text/Format.h"

namespace qv::app::pages {

namespace {

JSONValue text(const char* value) { return JSONValue::string(value); }

QuickAction toggleTile(const char* id, const char* icon, bool on, const char* stateOn, const char* stateOff,
                       const char* hintOn, const char* hintOff, const char* command) {
    QuickAction tile;
    tile.id = id;
    tile.icon = icon;
    tile.on = on;
    tile.state = on ? stateOn : stateOff;
    tile.hint = on ? hintOn : hintOff;
    tile.command = command;
    tile.args = {{"on", JSONValue::boolean(!on)}};
    return tile;
}

QuickAction fixedTile(const char* id, const char* icon, const char* state, const char* hint, const char* command,
                      std::map<std::string, JSONValue> args = {}) {
    QuickAction tile;
    tile.id = id;
    tile.icon = icon;
    tile.state = state;
    tile.hint = hint;
    tile.command = command;
    tile.args = std::move(args);
    return tile;
}

}  // namespace

bool defrostIsOn(const Latest* latest) {
    if (!latest || !latest->data) return false;
    const auto found = latest->data->find("DefrostMode");
    if (found == latest->data->end() || !found->second.v) return false;
    if (const bool* flag = found->second.v->asBool()) return *flag;
    if (const double* number = found->second.v->asNumber()) return *number > 0;
    return false;
}

std::string antiMoldTileHint(std::int64_t minutesLeft, const AntiMoldSummary& summary) {
    if (summary.cleanup_pending.value_or(false)) return "Restoring climate \u00b7 click to retry";
    return std::to_string(minutesLeft) + " min left \u00b7 click to stop";
}

std::vector<QuickAction> quickActions(const TileInputs& in) {
    std::vector<QuickAction> tiles;
    const Latest* latest = in.latest;
    if (!latest) return tiles;

    if (const auto locked = latest->boolean("Locked")) {
        QuickAction tile;
        tile.id = "lock";
        tile.on = *locked;
        tile.icon = *locked ? "lock.fill" : "lock.open.fill";
        tile.state = *locked ? "Locked" : "Unlocked";
        tile.hint = *locked ? "Click to unlock" : "Click to lock";
        tile.command = *locked ? "door_unlock" : "door_lock";
        tile.verb = *locked ? "Unlock" : "Lock";
        tile.warn = *locked;
        tiles.push_back(tile);
    }
    if (const auto climate = latest->boolean("ClimateOn")) {
        QuickAction tile;
        tile.id = "climate";
        tile.on = *climate;
        tile.icon = "fanblades.fill";
        tile.state = *climate ? "Climate on" : "Climate off";
        if (const auto inside = latest->number("InsideTemp"))
            tile.hint = "Cabin " + formatTemp(inside, in.fahrenheit);
        else
            tile.hint = *climate ? "Click to stop" : "Click to start";
        tile.command = *climate ? "auto_conditioning_stop" : "auto_conditioning_start";
        tiles.push_back(tile);
    }
    if (in.antimold) {
        const bool running = in.antiMoldMinutesLeft.has_value();
        QuickAction tile;
        tile.id = "antimold";
        tile.on = running;
        tile.icon = "wind";
        tile.state = running ? "Anti Mold on" : "Anti Mold";
        if (running)
            tile.hint = antiMoldTileHint(*in.antiMoldMinutesLeft, *in.antimold);
        else
            tile.hint = in.antimold->enabled.value_or(false) ? "Auto after drives \u00b7 click to run"
                                                             : "Click to dry the A/C now";
        tile.command = "antimold";
        tiles.push_back(tile);
    }
    if (const auto charge = latest->string("DetailedChargeState")) {
        const bool charging = *charge == "Charging";
        QuickAction tile;
        tile.id = "charge";
        tile.on = charging;
        tile.icon = "bolt.fill";
        tile.state = charging ? "Charging" : spacedWords(*charge);
        tile.hint = *charge == "Disconnected" ? "Not plugged in" : "Plugged in";
        if (charging)
            if (const auto power = latest->number("ACChargingPower"); power && *power > 0)
                tile.hint = formatNumber(*power) + " kW";
        tile.command = charging ? "charge_stop" : "charge_start";
        tiles.push_back(tile);
    }
    if (const auto sentry = latest->boolean("SentryMode"))
        tiles.push_back(toggleTile("sentry", "record.circle", *sentry, "Sentry on", "Sentry off", "Click to disarm",
                                   "Click to arm", "set_sentry_mode"));
    if (const auto port = latest->boolean("ChargePortDoorOpen")) {
        QuickAction tile = fixedTile("port", "powerplug", *port ? "Port open" : "Port closed",
                                     *port ? "Click to close" : "Click to open",
                                     *port ? "charge_port_door_close" : "charge_port_door_open");
        tile.on = *port;
        tiles.push_back(tile);
    }
    if (hasLiveField(latest, "DefrostMode"))
        tiles.push_back(toggleTile("defrost", "windshield.front.and.heat.waves", defrostIsOn(latest), "Max defrost on",
                                   "Max defrost", "Click to stop", "Click to blast the glass",
                                   "set_preconditioning_max"));
    if (hasLiveField(latest, "HvacSteeringWheelHeatAuto"))
        tiles.push_back(toggleTile("wheelheat", "steeringwheel.and.heat.waves",
                                   latest->boolean("HvacSteeringWheelHeatAuto").value_or(false), "Wheel heat on",
                                   "Wheel heat", "Click to stop", "Click to warm the wheel",
                                   "remote_steering_wheel_heater_request"));
    tiles.push_back(fixedTile("flash", "headlight.high.beam", "Flash lights", "Find the car", "flash_lights"));
    tiles.push_back(fixedTile("horn", "horn.blast.fill", "Honk", "Click to sound the horn", "honk_horn"));
    if (hasLiveField(latest, "Odometer"))
        tiles.push_back(fixedTile("start", "key.radiowaves.forward.fill", "Remote start", "Lets it be driven for 2 min",
                                  "remote_start_drive"));
    tiles.push_back(fixedTile("frunk", "car.side.front.open", "Frunk", "Click to open the front", "actuate_trunk",
                              {{"which_trunk", text("front")}}));
    tiles.push_back(fixedTile("trunk", "car.side.rear.open", "Trunk", "Click to open the rear", "actuate_trunk",
                              {{"which_trunk", text("rear")}}));
    tiles.push_back(fixedTile("windows", "wind", "Vent windows", "Click to crack them open", "window_control",
                              {{"command", text("vent")}}));
    return tiles;
}

const std::vector<std::string>& defaultQuickTileOrder() {
    static const std::vector<std::string> order{"lock", "climate", "charge", "sentry"};
    return order;
}

std::vector<std::string> parseQuickOrder(std::string_view stored) {
    std::vector<std::string> ids;
    std::size_t start = 0;
    while (start <= stored.size()) {
        const auto comma = stored.find(',', start);
        const auto piece =
            stored.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        if (!piece.empty()) ids.emplace_back(piece);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return ids.empty() ? defaultQuickTileOrder() : ids;
}

std::string joinQuickOrder(const std::vector<std::string>& ids) {
    std::string out;
    for (const auto& id : ids) {
        if (!out.empty()) out += ',';
        out += id;
    }
    return out;
}

std::vector<QuickAction> visibleTiles(const std::vector<QuickAction>& all, const std::vector<std::string>& order) {
    std::vector<QuickAction> out;
    for (const auto& id : order) {
        const auto found = std::find_if(all.begin(), all.end(), [&](const QuickAction& t) { return t.id == id; });
        const bool repeated = std::any_of(out.begin(), out.end(), [&](const QuickAction& t) { return t.id == id; });
        if (found != all.end() && !repeated) out.push_back(*found);
    }
    return out;
}

std::vector<std::string> editorStartOrder(const std::vector<QuickAction>& all, const std::vector<std::string>& order) {
    std::vector<std::string> out;
    for (const auto& tile : visibleTiles(all, order)) out.push_back(tile.id);
    for (const auto& tile : all)
        if (std::find(out.begin(), out.end(), tile.id) == out.end()) out.push_back(tile.id);
    return out;
}

std::set<std::string> editorStartHidden(const std::vector<QuickAction>& all, const std::vector<std::string>& order) {
    std::set<std::string> hidden;
    for (const auto& tile : all)
        if (std::find(order.begin(), order.end(), tile.id) == order.end()) hidden.insert(tile.id);
    return hidden;
}

std::set<std::string> editorDefaultHidden(const std::vector<QuickAction>& all) {
    return editorStartHidden(all, defaultQuickTileOrder());
}

std::vector<std::string> editorVisible(const std::vector<std::string>& order, const std::set<std::string>& hidden) {
    std::vector<std::string> out;
    for (const auto& id : order)
        if (!hidden.contains(id)) out.push_back(id);
    return out;
}

TileTap tapTile(const QuickAction& tile, const std::vector<CommandSpec>& catalogue) {
    if (tile.id == "antimold") return {tile.on ? TileTap::Kind::stopAntiMold : TileTap::Kind::askAntiMold, {}};
    const std::string label = tile.verb.value_or(tile.state);
    const bool asks = commands::tileNeedsConfirmation(tile.command, findCommand(catalogue, tile.command), tile.warn);
    return {asks ? TileTap::Kind::confirm : TileTap::Kind::send, label};
}

std::optional<std::string> tileLabelFor(const std::vector<QuickAction>& tiles, std::string_view command,
                                        const std::map<std::string, JSONValue>& args) {
    for (const auto& tile : tiles) {
        if (tile.command != command) continue;
        const bool matches = std::all_of(tile.args.begin(), tile.args.end(), [&](const auto& entry) {
            const auto found = args.find(entry.first);
            return found != args.end() && found->second == entry.second;
        });
        if (matches) return tile.verb.value_or(tile.state);
    }
    return std::nullopt;
}

}  // namespace qv::app::pages
