#include "app/graphs/GraphsPage.h"

#include "app/page/PagePlaceholder.h"
#include "app/page/PageRegistry.h"

namespace qv::app::pages {

void registerGraphsPage(PageRegistry& registry) {
    PageEntry entry;
    entry.id = QStringLiteral("graphs");
    entry.title = QStringLiteral("Graphs");
    entry.symbol = QStringLiteral("chart.xyaxis.line");
    entry.section = PageSection::history;
    entry.shortcut = QKeySequence(Qt::CTRL | Qt::Key_7);
    registerPlaceholderPage(registry, std::move(entry), QStringLiteral("History charts of the car's fields."));
}

}  // namespace qv::app::pages
