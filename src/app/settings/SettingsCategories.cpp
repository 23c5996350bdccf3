#include "app/settings/SettingsCategories.h"

#include <cstring>

namespace qv::app::pages {

std::vector<SettingsCategory> settingsCategories(bool isAdmin) {
    static const SettingsCategory kTiles[] = {
        {category::all, "slider.horizontal.3", "All settings", "Everything in one place"},
        {category::notifications, "bell.badge.fill", "Notifications", "Alerts & Live Activities"},
        {category::display, "paintpalette.fill", "Appearance", "Theme, units & layout"},
        {category::cars, "car.fill", "Cars & driving", "Driving, charging & care"},
        {category::account, "person.crop.circle.fill", "Account", "Sign-in, deletion & connections"},
        {category::admin, "gearshape.2.fill", "Administration", "Service, people & AI"},
    };
    std::vector<SettingsCategory> tiles;
    for (const SettingsCategory& tile : kTiles)
        if (isAdmin || std::strcmp(tile.id, category::admin) != 0) tiles.push_back(tile);
    return tiles;
}

}  // namespace qv::app::pages
