#include "app/page/SettingsSections.h"
#include "app/settings/SettingsPage.h"

namespace qv::app::pages {

namespace {

struct Listed {
    const char* anchor;
    const char* title;
    int order;
    bool adminOnly;
    const char* words;
};

// The settings page's own sections, in page order; the rules are the alerts'.
constexpr Listed kSections[] = {
    {anchor::overview, "Settings", 10, false, "search categories"},
    {anchor::account, "Account", 20, false, "sign in password delete"},
    {anchor::liveActivities, "Live Activities", 40, false, "cards lock screen"},
    {anchor::delivery, "Delivery & automatic alerts", 50, false, "channels cars devices email digest"},
    {anchor::pushDevices, "Push devices", 55, false, "devices phones computers"},
    {anchor::sound, "Notification sounds", 60, false, "sound tone chime"},
    {anchor::display, "Display", 70, false, "appearance theme units metric imperial"},
    {anchor::driving, "Driving", 80, false, "full-screen drive view layout"},
    {anchor::antiMold, "Anti Mold", 90, false, "dry air conditioner fan after drive"},
    {anchor::rates, "Electricity rates", 100, false, "price kwh currency cost"},
    {anchor::virtualKey, "Virtual key", 110, false, "pair key commands telemetry"},
    {anchor::vehicles, "Vehicles", 120, false, "battery baseline capacity"},
    {anchor::tesla, "Tesla accounts", 130, false, "connect login"},
    {anchor::watch, "Apple Watch", 140, false, "pair code"},
    {anchor::transfer, "Import & export", 150, false, "archive history"},
    {anchor::siri, "Links & shortcuts", 160, false, "siri shortcuts voice xdg-open launcher keyboard"},
    {anchor::desktopWidgets, "Desktop widgets", 165, false, "widgets battery controls desktop"},
    {anchor::admin, "Reading data", 170, true, "polling interval realtime limits"},
    {anchor::streaming, "Live streaming", 180, true, "telemetry stream mode"},
    {anchor::people, "People", 190, true, "users passwords"},
    {anchor::spend, "API cost rates", 200, true, "usage cost"},
    {anchor::ai, "AI assistant", 210, true, "provider model"},
    {anchor::email, "Email", 220, true, "smtp mail"},
    {anchor::applePush, "Apple Push", 230, true, "apns key"},
    {anchor::tools, "Admin tools", 240, true, "log tunnel telemetry usage"},
    {anchor::reportBug, "Report a bug", 250, false, "feedback problem"},
    {anchor::intro, "Replay intro", 260, false, "welcome tour"},
};

}  // namespace

void registerSettingsSections(SettingsSections& sections) {
    for (const Listed& listed : kSections) {
        SettingsSection section;
        section.anchor = QLatin1String(listed.anchor);
        section.title = QString::fromUtf8(listed.title);
        section.order = listed.order;
        section.adminOnly = listed.adminOnly;
        section.searchWords = QLatin1String(listed.words);
        sections.add(std::move(section));
    }
}

}  // namespace qv::app::pages
