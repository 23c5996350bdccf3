#include "app/maps/MapPage.h"

#include "app/page/PagePlaceholder.h"
#include "app/page/PageRegistry.h"

namespace qv::app::pages {

void registerMapPage(PageRegistry& registry) {
    PageEntry entry;
    entry.id = QStringLiteral("map");
    entry.title = QStringLiteral("Map");
    entry.symbol = QStringLiteral("map");
    entry.section = PageSection::main;
    entry.shortcut = QKeySequence(Qt::CTRL | Qt::Key_2);
    registerPlaceholderPage(registry, std::move(entry),
                            QStringLiteral("Every car of the account on one map, with its latest position."));
}

}  // namespace qv::app::pages
