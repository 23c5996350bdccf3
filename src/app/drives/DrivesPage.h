#pragma once
// The Drives page's entry in the page registry.

namespace qv::app {
class PageRegistry;
}

namespace qv::app::pages {

void registerDrivesPage(PageRegistry& registry);

}  // namespace qv::app::pages
