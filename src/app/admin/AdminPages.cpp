#include "app/admin/AdminPages.h"

#include "app/admin/StoragePage.h"
#include "app/admin/SystemLogPage.h"
#include "app/admin/TelemetryPage.h"
#include "app/admin/TunnelPage.h"
#include "app/admin/UsagePage.h"
#include "app/page/PageIds.h"
#include "app/page/SettingsSubpage.h"

namespace qv::app::pages {

void registerAdminPages(PageRegistry& registry) {
    addSettingsSubpage<TelemetryPage>(registry, pageid::telemetry, QStringLiteral("Live telemetry"),
                                      QStringLiteral("waveform.path"));
    addSettingsSubpage<TunnelPage>(registry, pageid::tunnel, QStringLiteral("Tunnel"), QStringLiteral("cloud"));
    addSettingsSubpage<SystemLogPage>(registry, pageid::systemLog, QStringLiteral("System log"),
                                      QStringLiteral("list.bullet"));
    addSettingsSubpage<StoragePage>(registry, pageid::storage, QStringLiteral("Storage"),
                                    QStringLiteral("internaldrive"));
    addSettingsSubpage<UsagePage>(registry, pageid::usage, QStringLiteral("AdminStats \u00b7 API & AI"),
                                  QStringLiteral("chart.xyaxis.line"));
}

}  // namespace qv::app::pages
