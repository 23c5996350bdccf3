#pragma once
// The intro's entry in the page registry (outside the sidebar).

namespace qv::app {
class PageRegistry;
}

namespace qv::app::pages {

void registerIntroPage(PageRegistry& registry);

}  // namespace qv::app::pages
