#include "app/shell/PageList.h"

#include "app/alerts/AlertsPage.h"
#include "app/automations/AutomationsPage.h"
#include "app/charging/ChargesPage.h"
#include "app/controls/ControlsPage.h"
#include "app/dashboard/DashboardPage.h"
#include "app/data/DataPage.h"
#include "app/diagnosis/DiagnosisPage.h"
#include "app/drives/DrivesPage.h"
#include "app/graphs/GraphsPage.h"
#include "app/intro/IntroPage.h"
#include "app/maps/MapPage.h"
#include "app/page/PageRegistry.h"
#include "app/settings/SettingsPage.h"
#include "app/signin/SignInPage.h"

namespace qv::app::shell {

void registerAllPages(PageRegistry& registry) {
    dashboard::registerDashboardPage(registry);
    maps::registerMapPage(registry);
    controls::registerControlsPage(registry);
    diagnosis::registerDiagnosisPage(registry);
    charging::registerChargesPage(registry);
    drives::registerDrivesPage(registry);
    graphs::registerGraphsPage(registry);
    data::registerDataPage(registry);
    alerts::registerAlertsPage(registry);
    automations::registerAutomationsPage(registry);
    settings::registerSettingsPage(registry);
    signin::registerSignInPage(registry);
    intro::registerIntroPage(registry);
}

const PageRegistry& pageRegistry() {
    static const PageRegistry registry = [] {
        PageRegistry all;
        registerAllPages(all);
        return all;
    }();
    return registry;
}

}  // namespace qv::app::shell
