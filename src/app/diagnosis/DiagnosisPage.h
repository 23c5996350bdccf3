#pragma once
// The Diagnosis page's entry in the page registry.

namespace qv::app {
class PageRegistry;
}

namespace qv::app::pages {

void registerDiagnosisPage(PageRegistry& registry);

}  // namespace qv::app::pages
