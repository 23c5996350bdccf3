#pragma once
// The Dashboard page's entry in the page registry.

namespace qv::app {
class PageRegistry;
}

namespace qv::app::pages {

void registerDashboardPage(PageRegistry& registry);

}  // namespace qv::app::pages
