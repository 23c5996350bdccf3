#pragma once
// The Diagnosis page's entry in the page registry.

namespace qv::app {
class PageRegistry;
}

namespace qv::app::diagnosis {

void registerDiagnosisPage(PageRegistry& registry);

}  // namespace qv::app::diagnosis
