#pragma once
// The Automations page's entry in the page registry.

namespace qv::app {
class PageRegistry;
}

namespace qv::app::pages {

void registerAutomationsPage(PageRegistry& registry);

}  // namespace qv::app::pages
