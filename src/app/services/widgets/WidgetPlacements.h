#pragma once
// The desktop widgets the member placed: each one's kind, size, configuration
// and place on the screen, kept in the shared preferences ("desktopWidgets")
// so that the widget program finds them again after a restart.

#include <functional>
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

// The placements as this process knows them, from memory: another program's
// last change may not have arrived yet. A change goes through
// `changePlacements`, never through a list read here.
std::vector<PlacedWidget> loadPlacements();
// The placements as the disk holds them now, read without waiting for the
// store's file lock (for the window's thread): another program's last change
// is in them.
std::vector<PlacedWidget> readPlacements();
// The placements as stored after a change, and what became of its write.
struct StoredPlacements {
    std::vector<PlacedWidget> placements;
    // A refused write is dropped, never written later behind the member's
    // back: the placements are then the ones stored before, and the caller
    // says that the change was not saved.
    WriteResult written;
};
// Changes the placements as the store holds them on disk now, under its file
// lock, so that a widget another program (the application's settings, a
// second widget program) added, edited or moved meanwhile stays. The change
// may run more than once (over a newer disk state, after a stopped writer was
// passed by): it owns what it uses (captures by value, never by reference).
StoredPlacements changePlacements(std::function<void(std::vector<PlacedWidget>&)> change);
// `stored` after this program changed its widget from `known` to `changed`:
// each part of it (the place, the size, the configuration) is the changed
// one where this program changed that part, else the stored one, which
// another program may have changed meanwhile.
PlacedWidget mergePlacement(const PlacedWidget& known, const PlacedWidget& changed, const PlacedWidget& stored);

}  // namespace qv::app::widgets
