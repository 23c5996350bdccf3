#pragma once
// The categories that narrow the settings page to one group of sections, in
// the order of their tiles. The administrators' tile exists only for them.

#include <QString>
#include <vector>

namespace qv::app::pages {

namespace category {
inline constexpr const char* all = "all";
inline constexpr const char* notifications = "notifications";
inline constexpr const char* display = "display";
inline constexpr const char* cars = "cars";
inline constexpr const char* account = "account";
inline constexpr const char* admin = "admin";
}  // namespace category

struct SettingsCategory {
    const char* id;
    const char* symbol;  // a name of the icon registry
    const char* title;
    const char* subtitle;

    // What tests and assistive tools find the tile by.
    QString accessibleId() const { return QStringLiteral("settings-category-") + QLatin1String(id); }
};

std::vector<SettingsCategory> settingsCategories(bool isAdmin);

}  // namespace qv::app::pages
