#pragma once
// The Map page's entry in the page registry.

namespace qv::app {
class PageRegistry;
}

namespace qv::app::pages {

void registerMapPage(PageRegistry& registry);

}  // namespace qv::app::pages
