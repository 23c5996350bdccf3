#pragma once
// The application's pages, registered once, in sidebar order, and the
// settings sections.

namespace qv::app {
class PageRegistry;
class SettingsSections;
}  // namespace qv::app

namespace qv::app::shell {

// Every page of the application; adding a page adds one line to its list.
void registerAllPages(PageRegistry& registry);

// The registry filled by `registerAllPages`, made on first use.
const PageRegistry& pageRegistry();

// Every settings section, each registered by the area that holds it.
void registerAllSettingsSections(SettingsSections& sections);
const SettingsSections& settingsSections();

}  // namespace qv::app::shell
