#include "app/automations/AutomationsPage.h"

#include "app/page/PagePlaceholder.h"
#include "app/page/PageRegistry.h"

namespace qv::app::pages {

void registerAutomationsPage(PageRegistry& registry) {
    PageEntry entry;
    entry.id = QStringLiteral("automations");
    entry.title = QStringLiteral("Automations");
    entry.symbol = QStringLiteral("sun.max");
    entry.section = PageSection::watch;
    registerPlaceholderPage(registry, std::move(entry), QStringLiteral("Rules that act on the car's state."));
}

}  // namespace qv::app::pages
