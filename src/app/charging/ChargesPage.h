#pragma once
// The Charges page's entry in the page registry.

namespace qv::app {
class PageRegistry;
}

namespace qv::app::charging {

void registerChargesPage(PageRegistry& registry);

}  // namespace qv::app::charging
