#include "app/controls/ControlsPage.h"

#include "app/page/PagePlaceholder.h"
#include "app/page/PageRegistry.h"

namespace qv::app::pages {

void registerControlsPage(PageRegistry& registry) {
    PageEntry entry;
    entry.id = QStringLiteral("controls");
    entry.title = QStringLiteral("Controls");
    entry.symbol = QStringLiteral("av.remote");
    entry.section = PageSection::main;
    entry.shortcut = QKeySequence(Qt::CTRL | Qt::Key_3);
    entry.accepts = {PageRequestKind::command};  // a command to prepare
    registerPlaceholderPage(registry, std::move(entry),
                            QStringLiteral("Commands for the selected car, confirmed before they are sent."));
}

}  // namespace qv::app::pages
