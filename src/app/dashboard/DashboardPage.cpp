#include "app/dashboard/DashboardPage.h"

#include "app/page/PagePlaceholder.h"
#include "app/page/PageRegistry.h"

namespace qv::app::pages {

void registerDashboardPage(PageRegistry& registry) {
    PageEntry entry;
    entry.id = QStringLiteral("dashboard");
    entry.title = QStringLiteral("Dashboard");
    entry.symbol = QStringLiteral("gauge.with.needle");
    entry.section = PageSection::main;
    entry.shortcut = QKeySequence(Qt::CTRL | Qt::Key_1);
    registerPlaceholderPage(registry, std::move(entry),
                            QStringLiteral("The selected car at a glance: battery, charging, climate and more."));
}

}  // namespace qv::app::pages
