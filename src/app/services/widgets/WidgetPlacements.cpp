#include "app/services/widgets/WidgetPlacements.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "core/store/Preferences.h"
#include "core/store/SharedDestination.h"

namespace qv::app::widgets {

namespace {

constexpr std::size_t kMostWidgets = 32;

std::optional<std::string> text(const Json& json, const char* key) {
    const auto found = json.find(key);
    if (found == json.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

// A number held inside what a window position can be, so a foreign value
// never overflows the conversion.
std::optional<int> whole(const Json& json, const char* key) {
    const auto found = json.find(key);
    if (found == json.end() || !found->is_number()) return std::nullopt;
    const double value = found->get<double>();
    if (!std::isfinite(value)) return std::nullopt;
    constexpr double kLimit = 100'000;
    return static_cast<int>(std::clamp(std::round(value), -kLimit, kLimit));
}

const char* kindName(WidgetKind kind) { return kind == WidgetKind::controls ? "controls" : "battery"; }
const char* sizeName(WidgetSize size) {
    return size == WidgetSize::large ? "large" : size == WidgetSize::medium ? "medium" : "small";
}

}  // namespace

PlacedWidget newWidget(WidgetKind kind, bool medium) {
    PlacedWidget widget;
    widget.id = makeUuidV4();
    widget.kind = kind;
    widget.size = kind == WidgetKind::controls ? WidgetSize::large : medium ? WidgetSize::medium : WidgetSize::small;
    return widget;
}

std::optional<WidgetKind> widgetKindNamed(std::string_view name) {
    if (name == "controls") return WidgetKind::controls;
    if (name == "battery") return WidgetKind::battery;
    return std::nullopt;
}

Json placementsToJson(const std::vector<PlacedWidget>& widgets) {
    Json list = Json::array();
    for (const PlacedWidget& widget : widgets) {
        Json item = {{"id", widget.id},
                     {"kind", kindName(widget.kind)},
                     {"size", sizeName(widget.size)},
                     {"theme", widget.config.theme},
                     {"buttons", widget.config.buttons == ButtonsMode::custom ? "custom" : "app"},
                     {"button", widget.config.button},
                     {"width", widget.width},
                     {"height", widget.height}};
        if (widget.config.car) item["car"] = *widget.config.car;
        if (widget.x) item["x"] = *widget.x;
        if (widget.y) item["y"] = *widget.y;
        list.push_back(std::move(item));
    }
    return list;
}

std::vector<PlacedWidget> placementsFromJson(const Json& json) {
    std::vector<PlacedWidget> widgets;
    if (!json.is_array()) return widgets;
    for (const Json& item : json) {
        if (widgets.size() >= kMostWidgets) break;
        if (!item.is_object()) continue;
        const auto id = text(item, "id");
        const auto kind = widgetKindNamed(text(item, "kind").value_or(""));
        if (!id || id->empty() || !kind) continue;
        PlacedWidget widget;
        widget.id = *id;
        widget.kind = *kind;
        const std::string size = text(item, "size").value_or("");
        widget.size = *kind == WidgetKind::controls ? WidgetSize::large
                      : size == "medium"            ? WidgetSize::medium
                                                    : WidgetSize::small;
        widget.config.car = text(item, "car");
        if (const auto theme = text(item, "theme"); theme && isThemeOption(*theme)) widget.config.theme = *theme;
        widget.config.buttons = text(item, "buttons") == "custom" ? ButtonsMode::custom : ButtonsMode::app;
        if (const auto buttons = item.find("button"); buttons != item.end() && buttons->is_array()) {
            for (std::size_t i = 0; i < widget.config.button.size() && i < buttons->size(); ++i) {
                const Json& choice = (*buttons)[i];
                if (choice.is_string() && (choice == "none" || isKnownButton(choice.get<std::string>())))
                    widget.config.button[i] = choice.get<std::string>();
            }
        }
        widget.x = whole(item, "x");
        widget.y = whole(item, "y");
        widget.width = std::max(0, whole(item, "width").value_or(0));
        widget.height = std::max(0, whole(item, "height").value_or(0));
        widgets.push_back(std::move(widget));
    }
    return widgets;
}

std::vector<PlacedWidget> loadPlacements() { return placementsFromJson(prefs::get(prefs::desktopWidgets)); }

std::vector<PlacedWidget> readPlacements() {
    prefs::suite(prefs::desktopWidgets.suite).reread();
    return loadPlacements();
}

StoredPlacements changePlacements(std::function<void(std::vector<PlacedWidget>&)> change) {
    // Nothing here lives on the stack: the store owns the change while it runs.
    auto stored = std::make_shared<std::vector<PlacedWidget>>();
    StoredPlacements result;
    result.written = prefs::edit(
        prefs::desktopWidgets.suite,
        [stored, change = std::move(change)](prefs::Edit& edit) {
            *stored = placementsFromJson(edit.get(prefs::desktopWidgets));
            change(*stored);
            edit.set(prefs::desktopWidgets, placementsToJson(*stored));
        },
        IfRefused::drop);
    result.placements = result.written ? *stored : loadPlacements();
    return result;
}

PlacedWidget mergePlacement(const PlacedWidget& known, const PlacedWidget& changed, const PlacedWidget& stored) {
    PlacedWidget merged = stored;
    if (changed.x != known.x || changed.y != known.y) {
        merged.x = changed.x;
        merged.y = changed.y;
    }
    if (changed.size != known.size || changed.width != known.width || changed.height != known.height) {
        merged.size = changed.size;
        merged.width = changed.width;
        merged.height = changed.height;
    }
    if (changed.config != known.config) merged.config = changed.config;
    return merged;
}

}  // namespace qv::app::widgets
