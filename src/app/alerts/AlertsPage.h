#pragma once
// The Alerts page's entry in the page registry.

namespace qv::app {
class PageRegistry;
}

namespace qv::app::pages {

void registerAlertsPage(PageRegistry& registry);

}  // namespace qv::app::pages
