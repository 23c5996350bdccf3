#include "app/settings/SettingsPage.h"

#include "app/page/PageIds.h"
#include "app/page/PagePlaceholder.h"
#include "app/page/PageRegistry.h"

namespace qv::app::pages {

void registerSettingsPage(PageRegistry& registry) {
    PageEntry entry;
    entry.id = pageid::settings;
    entry.title = QStringLiteral("Settings");
    entry.symbol = QStringLiteral("gearshape");
    entry.section = PageSection::settings;
    entry.shortcut = QKeySequence(Qt::CTRL | Qt::Key_Comma);
    entry.accepts = {PageRequestKind::settingsAnchor};  // a section to scroll to
    registerPlaceholderPage(registry, std::move(entry),
                            QStringLiteral("Units, appearance, notifications and the account."));
}

}  // namespace qv::app::pages
