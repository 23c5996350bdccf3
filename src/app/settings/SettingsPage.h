#pragma once
// The Settings page's entry in the page registry.

namespace qv::app {
class PageRegistry;
}

namespace qv::app::pages {

void registerSettingsPage(PageRegistry& registry);

}  // namespace qv::app::pages
