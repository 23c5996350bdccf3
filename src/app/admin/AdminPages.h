#pragma once
// The server operations pages in the page registry: telemetry, the tunnel,
// the system log and usage. Each is pushed over the settings page, from the
// administrator's tools.

namespace qv::app {
class PageRegistry;
}

namespace qv::app::pages {

void registerAdminPages(PageRegistry& registry);

}  // namespace qv::app::pages
