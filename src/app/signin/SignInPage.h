#pragma once
// The sign-in page's entry in the page registry (outside the sidebar).

namespace qv::app {
class PageRegistry;
}

namespace qv::app::pages {

void registerSignInPage(PageRegistry& registry);

}  // namespace qv::app::pages
