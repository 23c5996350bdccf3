#pragma once
// The application's pages, registered once, in sidebar order.

namespace qv::app {
class PageRegistry;
}

namespace qv::app::shell {

// Every page of the application; adding a page adds one line to its list.
void registerAllPages(PageRegistry& registry);

// The registry filled by `registerAllPages`, made on first use.
const PageRegistry& pageRegistry();

}  // namespace qv::app::shell
