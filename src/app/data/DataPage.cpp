#include "app/data/DataPage.h"

#include "app/page/PagePlaceholder.h"
#include "app/page/PageRegistry.h"

namespace qv::app::pages {

void registerDataPage(PageRegistry& registry) {
    PageEntry entry;
    entry.id = QStringLiteral("data");
    entry.title = QStringLiteral("Data");
    entry.symbol = QStringLiteral("list.bullet");
    entry.section = PageSection::history;
    entry.shortcut = QKeySequence(Qt::CTRL | Qt::Key_8);
    entry.accepts = {PageRequestKind::query};  // a search text for its search field
    registerPlaceholderPage(registry, std::move(entry),
                            QStringLiteral("Every field the car reports, with its latest value."));
}

}  // namespace qv::app::pages
