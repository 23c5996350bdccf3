#include "app/settings/SettingsGroups.h"

#include "app/page/PageIds.h"
#include "app/settings/SettingsCategories.h"

namespace qv::app::pages {

namespace {

using Group = SettingsGroup;
using Heading = SettingsHeading;

constexpr const char* kSectionLiveActivitiesFooter =
    "These choices sync with the web and your phones. Switching a car or activity off ends its cards. Notifications "
    "have separate switches. On this desktop the dashboard follows a drive or charge live, whatever these switches "
    "say.";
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
constexpr const char* kSectionTransferFooter =
    "A Tessie zip adds what happened before Quorvel started recording the car; importing it again replaces the earlier "
    "import. A Quorvel export restores or moves history between servers \u2014 whatever is already here is skipped. "
    "Either way nothing is counted twice.";
constexpr const char* kSectionWatchFooter =
    "Gives the watch a session of its own, so it works with no phone involved. The code lasts five minutes and works "
    "once.";
constexpr const char* kSectionReportBugFooter =
    "Screenshots or a short screen recording can be attached \u2014 the report goes straight to the operator.";
constexpr const char* kSectionIntroFooter =
    "Replays the welcome tour. It won't sign you out \u2014 you land back here when it finishes.";
constexpr const char* kSectionWebAppFooter =
    "Same account as the web app \u2014 theme, units, dashboard layout and Tesla login follow you across every device.";
constexpr const char* kSectionPollingFooter =
    "How often the app asks Tesla for a car's status over the REST API. Cars on live telemetry stream most of this "
    "instead, so polling covers what streaming doesn't send and any car without a virtual key. Tesla bills per "
    "request, and it only reads a car that is already awake \u2014 it never wakes one on its own. While a car is "
    "actually moving it reads more often; that rate stops the moment it parks.";
constexpr const char* kSectionStreamingFooter =
    "Tesla bills every streamed signal. A car parked or charging is stored at 60 s / 30 s anyway, so 1-second signals "
    "only pay off while it drives or someone is watching it. Adaptive re-pushes the car's config as its state changes "
    "(a few times a day, capped at 30); nothing is lost.";
constexpr const char* kSectionPeopleFooter =
    "With sign-ups off, only people added here can sign in. A fresh sign-up sees no cars until you share one \u2014 "
    "or until they connect their own Tesla account. A new account's password needs at least 8 characters.";
constexpr const char* kSectionAssistantFooter =
    "Choose an API provider or connect a ChatGPT or SuperGrok subscription on this Quorvel server. Subscription model "
    "access and provider limits still apply. Admins have no Quorvel question quota. Credentials stay on the server.";
constexpr const char* kSectionMailFooter =
    "Implicit TLS is port 465; turn it off for STARTTLS on 587. \u201cOperator notices to\u201d gets the "
    "installation's own alerts, \u201cBug reports to\u201d gets what people send from Report a bug.";
// The key comes from Apple's developer portal whatever the desktop; only the
// builds differ: this Linux app registers no device and hears its alerts
// through the live stream and the background alert check.
constexpr const char* kSectionApplePushFooter =
    "From developer.apple.com \u2192 Keys: create a key with Apple Push Notifications service (APNs) enabled, "
    "download the .p8 once, and paste its contents here. The Team ID is on the same page, top right. One key serves "
    "the iPhone and Mac apps, in both their development and shipped builds. This Linux app needs no key: it hears "
    "alerts through the live stream and its background alert check.";
constexpr const char* kSectionToolsFooter =
    "Storage holds the history floors and retention; Live telemetry is the receiver and the per-car streaming setup; "
    "Tunnel publishes this installation. Each is admin-only on the server too.";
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
        {anchor::sound, true, Group::notifications, Heading::header, "Notification sounds",
         "on this desktop and your phones", "", false},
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
        {anchor::transfer, true, Group::connections, Heading::label, "Import & export", "", kSectionTransferFooter,
         false},
        {anchor::siri, true, Group::connections, Heading::own, "Links & shortcuts", "", "", false},
        {anchor::admin, true, Group::admin, Heading::header, "Reading data (admin)", "API polling",
         kSectionPollingFooter, true},
        {anchor::streaming, true, Group::admin, Heading::header, "Live streaming (admin)", "Fleet Telemetry",
         kSectionStreamingFooter, true},
        {anchor::people, true, Group::admin, Heading::header, "People (admin)", "accounts and who can see which car",
         kSectionPeopleFooter, true},
        {anchor::spend, true, Group::admin, Heading::own, "Tesla API usage", "", "", true},
        {anchor::ai, true, Group::admin, Heading::label, "AI assistant (admin)", "", kSectionAssistantFooter, true},
        {anchor::email, true, Group::admin, Heading::header, "Email (admin)", "welcome, resets, alerts and digests",
         kSectionMailFooter, true},
        {anchor::applePush, true, Group::admin, Heading::header, "Apple Push (admin)",
         "instant alerts to the iPhone and Mac apps", kSectionApplePushFooter, true},
        {anchor::tools, true, Group::admin, Heading::label, "Admin tools", "", kSectionToolsFooter, true},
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

QString peopleTitle(std::size_t count) { return QStringLiteral("People (admin) \u00b7 ") + QString::number(count); }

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

QString settingsAnchorSection(const QString& anchor) {
    if (anchor == QLatin1String(anchor::pushDevices)) return QString::fromLatin1(anchor::delivery);
    if (anchor == QLatin1String(anchor::desktopWidgets)) return QString::fromLatin1(anchor::siri);
    return anchor;
}

}  // namespace qv::app::pages
