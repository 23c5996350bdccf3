#include "app/access/AccessPages.h"

#include "app/access/AccessLogPage.h"
#include "app/access/AccessPage.h"
#include "app/access/DashboardCarsPage.h"
#include "app/page/PageIds.h"

namespace qv::app::pages {

void registerAccessPages(PageRegistry& registry) {
    addAdminPage<AccessLogPage>(registry, pageid::accessLog);
    addAdminPage<AccessPage>(registry, pageid::access);
    addAdminPage<DashboardCarsPage>(registry, pageid::dashboardCars);
}

}  // namespace qv::app::pages
