#include "app/access/AccessPages.h"

#include "app/access/AccessLogPage.h"
#include "app/access/AccessPage.h"
#include "app/access/DashboardCarsPage.h"
#include "app/page/PageIds.h"
#include "app/page/PageRegistry.h"

namespace qv::app::pages {
namespace {

// Each page loads as it comes on screen and again on the window's refresh.
template <class P>
void addAccessPage(PageRegistry& registry, const char* id, const QString& title, const QString& symbol) {
    PageEntry entry;
    entry.id = id;
    entry.title = title;
    entry.symbol = symbol;
    entry.section = PageSection::none;
    entry.parentPage = pageid::settings;
    entry.make = [](PageContext& context, QWidget* parent) -> QWidget* {
        auto* page = new P(context, parent);
        page->load();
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

void registerAccessPages(PageRegistry& registry) {
    addAccessPage<AccessLogPage>(registry, pageid::accessLog, QStringLiteral("Access log"),
                                 QStringLiteral("list.bullet"));
    addAccessPage<AccessPage>(registry, pageid::access, QStringLiteral("Access & sharing"),
                              QStringLiteral("lock.shield"));
    addAccessPage<DashboardCarsPage>(registry, pageid::dashboardCars, QStringLiteral("Cars on my dashboard"),
                                     QStringLiteral("car"));
}

}  // namespace qv::app::pages
