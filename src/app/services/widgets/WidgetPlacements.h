#pragma once
// The desktop widgets the member placed: each one's kind, size, configuration
// and place on the screen, kept in the shared preferences ("desktopWidgets")
// so that the widget program finds them again after a restart.

#include <optional>
#include <string>
#include <vector>

#include "app/services/widgets/WidgetButtons.h"
#include "core/json/Json.h"
#include "core/store/WriteResult.h"

namespace qv::app::widgets {

enum class WidgetKind { battery, controls };
enum class WidgetSize { small, medium, large };

struct PlacedWidget {
    std::string id;  // a fresh UUID
    WidgetKind kind = WidgetKind::battery;
    WidgetSize size = WidgetSize::small;
    CarConfig config;
    std::optional<int> x;  // absent until the member moved it
    std::optional<int> y;
    int width = 0;  // 0: the size's own
    int height = 0;

    bool operator==(const PlacedWidget&) const = default;
};

// The battery widget comes small or medium, the controls widget large only.
PlacedWidget newWidget(WidgetKind kind, bool medium = false);
std::optional<WidgetKind> widgetKindNamed(std::string_view name);

Json placementsToJson(const std::vector<PlacedWidget>& widgets);
// Entries that do not read (an older or foreign form) are skipped, one by one.
std::vector<PlacedWidget> placementsFromJson(const Json& json);

std::vector<PlacedWidget> loadPlacements();
// What became of the write: a refused one holds in this process only, and
// the widget program still reads the widgets it had.
WriteResult savePlacements(const std::vector<PlacedWidget>& widgets);

}  // namespace qv::app::widgets
