#include "app/settings/SettingsGroups.h"

#include "app/page/PageIds.h"
#include "app/settings/SettingsCategories.h"

namespace qv::app::pages {

namespace {

using Group = SettingsGroup;
using Heading = SettingsHeading;

constexpr const char* kSectionLiveActivitiesFooter =
    "These choices sync with the web and your iPhones. Switching a car or activity off ends its cards. Notifications "
    "have separate switches. iOS chooses which activities fit in Dynamic Island.";
constexpr const char* kSectionAntiMoldFooter =
    "Runs the cabin fan for a few minutes after a drive so the air conditioner dries out. Per car; off until you "
    "switch it on.";
constexpr const char* kSectionRatesFooter =
    "Each charge is priced by where it happened \u2014 at home, at another AC charger, or at a DC fast charger \u2014 "
    "in your currency. Supercharging billed by Tesla keeps Tesla's price. Saving prices the charges that finish from "
    "now on; press \u201cUpdate all charges\u201d to re-price the past ones.";
constexpr const char* kSectionVirtualKeyFooter =
    "Open the link on a phone with the Tesla app, standing near that car, and approve. Data polling works either way "
    "\u2014 but commands and streaming stay blocked until each car has the key.";
constexpr const char* kSectionTeslaFooter =
    "Each person connects their own Tesla login. Cars found by an account belong to whoever owns it.";
constexpr const char* kSectionWatchFooter =
    "Gives the watch a session of its own, so it works with no phone involved. The code lasts five minutes and works "
    "once.";
constexpr const char* kSectionReportBugFooter =
    "Screenshots or a short screen recording can be attached \u2014 the report goes straight to the operator.";
constexpr const char* kSectionIntroFooter =
    "Replays the welcome tour. It won't sign you out \u2014 you land back here when it finishes.";
constexpr const char* kSectionWebAppFooter =
    "Same account as the web app \u2014 theme, units, dashboard layout and Tesla login follow you across every device.";
constexpr const char* kSectionUnitsExplained =
    " Metric is kilometres, \u00b0C and bar; Imperial is miles, \u00b0F and psi \u2014 or mix your own.";

bool sectionCategoryShows(const QString& chosen, const char* category) {
    return chosen == QLatin1String(category::all) || chosen == QLatin1String(category);
}

}  // namespace

const std::vector<SettingsSectionFrame>& settingsSectionFrames() {
    static const std::vector<SettingsSectionFrame> frames = {
        {anchor::overview, true, Group::overview, Heading::none, "", "", "", false},
        {anchor::account, true, Group::account, Heading::label, "Account", "", "", false},
        {anchor::rules, true, Group::notifications, Heading::label, "Notifications", "", "", false},
        {anchor::liveActivities, true, Group::notifications, Heading::label, "Live Activities", "",
         kSectionLiveActivitiesFooter, false},
        {anchor::delivery, true, Group::notifications, Heading::header, "Delivery & automatic alerts",
         "channels, cars and devices", "", false},
        {anchor::sound, true, Group::notifications, Heading::header, "Notification sounds", "on iPhone and Mac", "",
         false},
        {anchor::display, true, Group::display, Heading::label, "Display", "", "", false},
        {anchor::driving, true, Group::cars, Heading::label, "Driving", "", "", false},
        {anchor::antiMold, true, Group::cars, Heading::header, "Anti Mold", "dries the A/C after a drive",
         kSectionAntiMoldFooter, false},
        {anchor::rates, true, Group::cars, Heading::header, "Electricity rates", "what a kWh costs you",
         kSectionRatesFooter, false},
        {anchor::virtualKey, true, Group::cars, Heading::header, "Virtual key",
         "Tesla requires it for commands and live telemetry", kSectionVirtualKeyFooter, false},
        {anchor::vehicles, true, Group::cars, Heading::label, "Vehicles", "", "", false},
        {anchor::tesla, true, Group::connections, Heading::label, "Tesla", "", kSectionTeslaFooter, false},
        {anchor::watch, true, Group::connections, Heading::label, "Apple Watch", "", kSectionWatchFooter, false},
        {anchor::transfer, true, Group::connections, Heading::own, "Import & export", "", "", false},
        {anchor::siri, true, Group::connections, Heading::own, "Links & shortcuts", "", "", false},
        {anchor::admin, true, Group::admin, Heading::own, "Reading data (admin)", "", "", true},
        {anchor::streaming, true, Group::admin, Heading::own, "Live streaming (admin)", "", "", true},
        {anchor::people, true, Group::admin, Heading::own, "People (admin)", "", "", true},
        {anchor::spend, true, Group::admin, Heading::own, "Tesla API usage", "", "", true},
        {anchor::ai, true, Group::admin, Heading::own, "AI assistant (admin)", "", "", true},
        {anchor::email, true, Group::admin, Heading::own, "Email (admin)", "", "", true},
        {anchor::applePush, true, Group::admin, Heading::own, "Apple Push (admin)", "", "", true},
        {anchor::tools, true, Group::admin, Heading::own, "Admin tools", "", "", true},
        {anchor::reportBug, true, Group::closing, Heading::none, "", "", kSectionReportBugFooter, false},
        {anchor::intro, true, Group::closing, Heading::none, "", "", kSectionIntroFooter, false},
        {"webapp", false, Group::closing, Heading::none, "", "", kSectionWebAppFooter, false},
    };
    return frames;
}

const SettingsSectionFrame* findSettingsSectionFrame(const QString& key) {
    for (const SettingsSectionFrame& frame : settingsSectionFrames())
        if (key == QLatin1String(frame.key)) return &frame;
    return nullptr;
}

QString displayFooter(bool isDemo) {
    return (isDemo
                ? QStringLiteral("Demo unit choices stay on this device.")
                : QStringLiteral("Per-account: the same choice applies on the web, the widgets and email digests.")) +
           QString::fromUtf8(kSectionUnitsExplained);
}

bool isSettingsSearch(const QString& query) { return !query.trimmed().isEmpty(); }

bool settingsGroupShown(SettingsGroup group, const SettingsView& view) {
    if (group == Group::overview) return true;
    if (isSettingsSearch(view.query)) return false;
    switch (group) {
        case Group::account:
        case Group::connections:
            return sectionCategoryShows(view.category, category::account);
        case Group::notifications:
            return sectionCategoryShows(view.category, category::notifications);
        case Group::display:
            return sectionCategoryShows(view.category, category::display);
        case Group::cars:
            return sectionCategoryShows(view.category, category::cars);
        case Group::admin:
            return view.isAdmin && sectionCategoryShows(view.category, category::admin);
        case Group::overview:
        case Group::closing:
            return true;
    }
    return true;
}

bool settingsSectionShown(const SettingsSectionFrame& frame, const SettingsView& view) {
    if (!settingsGroupShown(frame.group, view)) return false;
    const QLatin1String key(frame.key);
    if (key == QLatin1String(anchor::virtualKey)) return view.anyKeyUnpaired;
    if (key == QLatin1String(anchor::transfer)) return !view.isLinkMember;
    if (key == QLatin1String(anchor::spend)) return view.usageLoaded;
    return true;
}

}  // namespace qv::app::pages
