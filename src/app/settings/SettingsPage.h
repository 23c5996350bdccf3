#pragma once
// The Settings page's entry in the page registry, and the settings page's
// own sections in the section registry.

namespace qv::app {
class PageRegistry;
class SettingsSections;
}  // namespace qv::app

namespace qv::app::pages {

void registerSettingsPage(PageRegistry& registry);
void registerSettingsSections(SettingsSections& sections);

}  // namespace qv::app::pages
