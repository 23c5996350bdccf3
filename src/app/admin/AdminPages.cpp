#include "app/admin/AdminPages.h"

#include "app/admin/StoragePage.h"
#include "app/admin/SystemLogPage.h"
#include "app/admin/TelemetryPage.h"
#include "app/admin/TunnelPage.h"
#include "app/admin/UsagePage.h"
#include "app/page/PageIds.h"

namespace qv::app::pages {

void registerAdminPages(PageRegistry& registry) {
    addAdminPage<TelemetryPage>(registry, pageid::telemetry);
    addAdminPage<TunnelPage>(registry, pageid::tunnel);
    addAdminPage<SystemLogPage>(registry, pageid::systemLog);
    addAdminPage<StoragePage>(registry, pageid::storage);
    addAdminPage<UsagePage>(registry, pageid::usage);
}

}  // namespace qv::app::pages
