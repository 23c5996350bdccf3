#pragma once
// The Graphs page's entry in the page registry.

namespace qv::app {
class PageRegistry;
}

namespace qv::app::pages {

void registerGraphsPage(PageRegistry& registry);

}  // namespace qv::app::pages
