#include "app/drives/DrivesPage.h"

#include "app/page/PagePlaceholder.h"
#include "app/page/PageRegistry.h"

namespace qv::app::pages {

void registerDrivesPage(PageRegistry& registry) {
    PageEntry entry;
    entry.id = QStringLiteral("drives");
    entry.title = QStringLiteral("Drives");
    entry.symbol = QStringLiteral("road.lanes");
    entry.section = PageSection::history;
    entry.shortcut = QKeySequence(Qt::CTRL | Qt::Key_6);
    entry.accepts = {PageRequestKind::query};  // a search text for its search field
    registerPlaceholderPage(registry, std::move(entry),
                            QStringLiteral("Recorded drives and trips, with their routes and consumption."));
}

}  // namespace qv::app::pages
