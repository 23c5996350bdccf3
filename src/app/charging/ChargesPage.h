#pragma once
// The Charges page's entry in the page registry.

namespace qv::app {
class PageRegistry;
}

namespace qv::app::pages {

void registerChargesPage(PageRegistry& registry);

}  // namespace qv::app::pages
