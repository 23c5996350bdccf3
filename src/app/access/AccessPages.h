#pragma once
// The access pages an administrator opens from the settings' tools: the
// access log, the cars on the dashboard, and access & sharing.

namespace qv::app {
class PageRegistry;
}

namespace qv::app::pages {

void registerAccessPages(PageRegistry& registry);

}  // namespace qv::app::pages
