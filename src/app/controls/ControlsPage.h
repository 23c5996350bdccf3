#pragma once
// The Controls page's entry in the page registry.

namespace qv::app {
class PageRegistry;
}

namespace qv::app::pages {

void registerControlsPage(PageRegistry& registry);

}  // namespace qv::app::pages
