#pragma once
// The Data page's entry in the page registry.

namespace qv::app {
class PageRegistry;
}

namespace qv::app::pages {

void registerDataPage(PageRegistry& registry);

}  // namespace qv::app::pages
