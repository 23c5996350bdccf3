#include "app/admin/AdminPages.h"

#include "app/admin/StoragePage.h"
#include "app/admin/SystemLogPage.h"
#include "app/admin/TelemetryPage.h"
#include "app/admin/TunnelPage.h"
#include "app/admin/UsagePage.h"
#include "app/page/PageIds.h"
#include "app/page/PageRegistry.h"

namespace qv::app::pages {
namespace {

template <class P>
void addOperationsPage(PageRegistry& registry, const char* id, const QString& title, const QString& symbol) {
    PageEntry entry;
    entry.id = id;
    entry.title = title;
    entry.symbol = symbol;
    entry.section = PageSection::none;
    entry.parentPage = pageid::settings;
    entry.make = [](PageContext& context, QWidget* parent) -> QWidget* {
        auto* page = new P(context, parent);
        page->load();  // as it comes on screen
        return page;
    };
    entry.refresh = [](QWidget* page, RefreshCommand::Done done) {
        if (auto* shown = qobject_cast<P*>(page))
            shown->load(std::move(done));
        else if (done)
            done();
    };
    registry.add(std::move(entry));
}

}  // namespace

void registerAdminPages(PageRegistry& registry) {
    addOperationsPage<TelemetryPage>(registry, pageid::telemetry, QStringLiteral("Live telemetry"),
                                     QStringLiteral("waveform.path"));
    addOperationsPage<TunnelPage>(registry, pageid::tunnel, QStringLiteral("Tunnel"), QStringLiteral("cloud"));
    addOperationsPage<SystemLogPage>(registry, pageid::systemLog, QStringLiteral("System log"),
                                     QStringLiteral("list.bullet"));
    addOperationsPage<StoragePage>(registry, pageid::storage, QStringLiteral("Storage"),
                                   QStringLiteral("internaldrive"));
    addOperationsPage<UsagePage>(registry, pageid::usage, QStringLiteral("AdminStats \u00b7 API & AI"),
                                 QStringLiteral("chart.xyaxis.line"));
}

}  // namespace qv::app::pages
