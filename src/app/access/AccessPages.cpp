#include "app/access/AccessPages.h"

#include "app/access/AccessLogPage.h"
#include "app/access/AccessPage.h"
#include "app/access/DashboardCarsPage.h"
#include "app/page/PageIds.h"
#include "app/page/SettingsSubpage.h"

namespace qv::app::pages {

void registerAccessPages(PageRegistry& registry) {
    addSettingsSubpage<AccessLogPage>(registry, pageid::accessLog, QStringLiteral("Access log"),
                                      QStringLiteral("list.bullet"));
    addSettingsSubpage<AccessPage>(registry, pageid::access, QStringLiteral("Access & sharing"),
                                   QStringLiteral("lock.shield"));
    addSettingsSubpage<DashboardCarsPage>(registry, pageid::dashboardCars, QStringLiteral("Cars on my dashboard"),
                                          QStringLiteral("car"));
}

}  // namespace qv::app::pages
