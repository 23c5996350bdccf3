#include "app/charging/ChargesPage.h"

#include "app/page/PagePlaceholder.h"
#include "app/page/PageRegistry.h"

namespace qv::app::pages {

void registerChargesPage(PageRegistry& registry) {
    PageEntry entry;
    entry.id = QStringLiteral("charges");
    entry.title = QStringLiteral("Charges");
    entry.symbol = QStringLiteral("powerplug.fill");
    entry.section = PageSection::history;
    entry.shortcut = QKeySequence(Qt::CTRL | Qt::Key_5);
    entry.accepts = {PageRequestKind::query};  // a search text for its search field
    registerPlaceholderPage(registry, std::move(entry),
                            QStringLiteral("Charging history, charge curves and totals per site."));
}

}  // namespace qv::app::pages
