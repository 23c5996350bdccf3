#include "app/alerts/AlertsPage.h"

#include "app/page/PagePlaceholder.h"
#include "app/page/PageRegistry.h"

namespace qv::app::pages {

void registerAlertsPage(PageRegistry& registry) {
    PageEntry entry;
    entry.id = QStringLiteral("alerts");
    entry.title = QStringLiteral("Alerts");
    entry.symbol = QStringLiteral("exclamationmark.triangle");
    entry.section = PageSection::watch;
    entry.shortcut = QKeySequence(Qt::CTRL | Qt::Key_9);
    entry.accepts = {PageRequestKind::query};  // a search text for its search field
    registerPlaceholderPage(registry, std::move(entry),
                            QStringLiteral("The timeline of alerts, state changes and command results."));
}

}  // namespace qv::app::pages
