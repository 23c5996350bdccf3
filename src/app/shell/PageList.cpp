#include "app/shell/PageList.h"

#include "app/access/AccessPages.h"
#include "app/accounts/TeslaAccountsPage.h"
#include "app/admin/AdminPages.h"
#include "app/alerts/AlertsPage.h"
#include "app/alerts/RulesPage.h"
#include "app/automations/AutomationsPage.h"
#include "app/charging/ChargesPage.h"
#include "app/controls/ControlsPage.h"
#include "app/dashboard/DashboardPage.h"
#include "app/data/DataPage.h"
#include "app/diagnosis/DiagnosisPage.h"
#include "app/drives/DrivesPage.h"
#include "app/driving/DrivingView.h"
#include "app/graphs/GraphsPage.h"
#include "app/intro/IntroPage.h"
#include "app/maps/MapPage.h"
#include "app/page/PageRegistry.h"
#include "app/page/SettingsSections.h"
#include "app/settings/DrivingLayoutPage.h"
#include "app/settings/SettingsPage.h"
#include "app/settings/WatchPairingPage.h"
#include "app/signin/SignInPage.h"
#include "app/transfer/TransferSheet.h"

namespace qv::app::shell {

void registerAllPages(PageRegistry& registry) {
    pages::registerDashboardPage(registry);
    pages::registerMapPage(registry);
    pages::registerControlsPage(registry);
    pages::registerDiagnosisPage(registry);
    pages::registerChargesPage(registry);
    pages::registerDrivesPage(registry);
    pages::registerGraphsPage(registry);
    pages::registerDataPage(registry);
    pages::registerAlertsPage(registry);
    pages::registerAutomationsPage(registry);
    pages::registerSettingsPage(registry);
    pages::registerSignInPage(registry);
    pages::registerIntroPage(registry);
    pages::transfer::registerTransferSheet();
    // Opened from other pages, never from the sidebar.
    pages::registerRulesPage(registry);
    pages::registerWatchPairingPage(registry);
    pages::registerDrivingLayoutPage(registry);
    pages::registerAdminPages(registry);
    pages::registerAccessPages(registry);
    pages::registerAccountsPages(registry);
    // Over the whole window while a car drives.
    pages::registerDrivingView(registry);
}

const PageRegistry& pageRegistry() {
    static const PageRegistry registry = [] {
        PageRegistry all;
        registerAllPages(all);
        return all;
    }();
    return registry;
}

void registerAllSettingsSections(SettingsSections& sections) {
    pages::registerSettingsSections(sections);
    pages::registerRulesSection(sections);
}

const SettingsSections& settingsSections() {
    static const SettingsSections sections = [] {
        SettingsSections all;
        registerAllSettingsSections(all);
        return all;
    }();
    return sections;
}

}  // namespace qv::app::shell
