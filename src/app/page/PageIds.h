#pragma once
// Every page id and settings anchor of the application, in one place. Links,
// the stored selection and the search catalogue spell them so: changing one
// here changes what those texts reach. Code names a page or a section only
// through these constants.

#include <QString>

namespace qv::app::pageid {

// The window's own pages, in sidebar order.
inline constexpr const char* dashboard = "dashboard";
inline constexpr const char* map = "map";
inline constexpr const char* controls = "controls";
inline constexpr const char* diagnosis = "diagnosis";
inline constexpr const char* charges = "charges";
inline constexpr const char* drives = "drives";
inline constexpr const char* graphs = "graphs";
inline constexpr const char* data = "data";
inline constexpr const char* alerts = "alerts";
inline constexpr const char* automations = "automations";
inline constexpr const char* settings = "settings";
// Outside the sidebar.
inline constexpr const char* signIn = "signin";
inline constexpr const char* intro = "intro";
// Pushed over another page.
inline constexpr const char* notifications = "notifications";
inline constexpr const char* watchPairing = "watchpairing";    // over the settings
inline constexpr const char* drivingLayout = "drivinglayout";  // over the settings
// Over the whole window.
inline constexpr const char* driving = "drive";
// The administration pages, pushed over the settings from the administrator's
// tools (those not built yet open nothing).
inline constexpr const char* dashboardCars = "dashboardcars";
inline constexpr const char* teslaAccounts = "teslaaccounts";
inline constexpr const char* access = "access";
inline constexpr const char* storage = "storage";
inline constexpr const char* usage = "usage";
inline constexpr const char* accessLog = "accesslog";
inline constexpr const char* telemetry = "telemetry";
inline constexpr const char* tunnel = "tunnel";
inline constexpr const char* systemLog = "systemlog";

// The link that opens a page ("quorvel://go/alerts").
inline QString pageLink(const char* id) { return QStringLiteral("quorvel://go/") + QLatin1String(id); }

}  // namespace qv::app::pageid

namespace qv::app::anchor {

// The settings sections, in page order.
inline constexpr const char* overview = "settingsOverview";
inline constexpr const char* account = "account";
inline constexpr const char* rules = "rules";
inline constexpr const char* liveActivities = "liveactivities";
inline constexpr const char* delivery = "delivery";
inline constexpr const char* pushDevices = "pushdevices";  // inside delivery
inline constexpr const char* sound = "sound";
inline constexpr const char* display = "display";
inline constexpr const char* driving = "driving";
inline constexpr const char* antiMold = "antimold";
inline constexpr const char* rates = "rates";
inline constexpr const char* virtualKey = "virtualkey";
inline constexpr const char* vehicles = "vehicles";
inline constexpr const char* tesla = "tesla";
inline constexpr const char* watch = "watch";
inline constexpr const char* transfer = "transfer";
inline constexpr const char* siri = "siri";
inline constexpr const char* desktopWidgets = "desktopwidgets";  // inside siri
inline constexpr const char* admin = "admin";
inline constexpr const char* streaming = "streaming";
inline constexpr const char* people = "people";
inline constexpr const char* spend = "spend";
inline constexpr const char* ai = "ai";
inline constexpr const char* email = "email";
inline constexpr const char* applePush = "applepush";
inline constexpr const char* tools = "tools";
inline constexpr const char* reportBug = "reportbug";
inline constexpr const char* intro = "intro";

// "rule:<key>": the notification rules at one rule.
inline constexpr const char* rulePrefix = "rule:";

}  // namespace qv::app::anchor
